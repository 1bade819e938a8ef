#pragma once

#include "platform/http/http.h"

namespace pq::vlHTTPUtils {

// Why a request failed and, where the server may be at fault, which host and port to check.
Text TranslateNetError(const http::EHttpError& error);

}  // namespace pq::vlHTTPUtils
