#pragma once

#include "model/entity/json_fields.h"

#include <QList>

// The readings of a reply's data that the services share. Include where
// nlohmann/json.hpp is included.
namespace ServiceReading {

// A page object {content: [...]}.
Json pageBody(int pageNumber, Json searchExample);
Json pageBody(int pageNumber);

// "X from data": data must be an object.
template<typename T, typename J = Json> T object(const J &data)
{
    return T::fromJson(JsonFields::requireObject(data, "data"));
}

// "List of X from data": anything but a list reads as an empty list.
template<typename T, typename J = Json> QList<T> list(const J &data)
{
    return JsonFields::readList<T>(data);
}

// "Strict list": data must be a list (null fails); elements must be objects.
template<typename T, typename J = Json> QList<T> strictList(const J &data)
{
    if (!data.is_array())
        throw JsonReadError(std::string("data: expected a list, got ") + data.type_name());
    return JsonFields::readList<T>(data);
}

// The tolerant page reading: a null data or a "content" that is no list
// gives an empty list.
template<typename T, typename J = Json> QList<T> pageTolerant(const J &data)
{
    return JsonFields::readList<T>(JsonTransformUtil::transformListFromContent(data));
}

// The direct page reading: data must be an object; a "content" that is no
// list gives an empty list.
template<typename T, typename J = Json> QList<T> pageDirect(const J &data)
{
    return JsonFields::readList<T>(JsonFields::member(JsonFields::requireObject(data, "data"), "content"));
}

} // namespace ServiceReading
