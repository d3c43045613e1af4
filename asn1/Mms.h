#pragma once

// What MMS code includes: the generated structures of Mms.asn1 (`MMSpdu`, `Data`, ...) and their helpers.

#include "asn1/Codecs.h"

/// The code of an error, whichever its class: all alternatives are integers that share their place.
inline long errorCodeOf(const ErrorClass& error)
{
    return error.choice.others;
}

/// For name lists and file reads, where the flag is left out when it is true.
template <class Response>
bool moreFollows(const Response& response)
{
    static_assert(std::is_same_v<Response, GetNameListResponse> || std::is_same_v<Response, FileReadResponse>);
    return !response.moreFollows || *response.moreFollows;
}
