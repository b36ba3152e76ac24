#pragma once

#include <functional>

// How the address book asks a creation page whether its form holds typed,
// unsent data. The address book owns one per kind for its whole life; the
// form installs its check while it is shown and removes it when it goes.
class CreateCompanyController
{
public:
    std::function<bool()> judgeIsEditing;

    bool isEditing() const { return judgeIsEditing && judgeIsEditing(); }
};
