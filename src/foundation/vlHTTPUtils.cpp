#include "foundation/vlHTTPUtils.h"

namespace pq::vlHTTPUtils {

Text TranslateNetError(const http::EHttpError& error) {
  const http::ResponseHead& head = error.Head();
  if (head.status == http::kStatusNotFound) return "文件不存在"_t;
  if (error.Kind() == http::Failure::kBadRequest) return error.Message();
  return error.Message() + Format("，请检查远程服务器%s端口%d是否正常运行"_t, head.host, head.port);
}

}  // namespace pq::vlHTTPUtils
