/*
 * Builds the body of a page request with a fixed page size of 20; the shorter overload leaves the
 * searchExample key out altogether.
 */
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

namespace ServiceReading {

Json pageBody(int pageNumber, Json searchExample)
{
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = 20;
    body["searchExample"] = std::move(searchExample);
    return body;
}

Json pageBody(int pageNumber)
{
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = 20;
    return body;
}

} // namespace ServiceReading
