#include "store/templateName.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"

namespace pq::pqStore {

Text NormalTemplateName(const Text& name) {
  if (name.IsEmpty()) throw ETemplateNameError("传入报表名不能为空"_t);
  Text normal = name.Trimmed();
  if (!normal.Contains('.')) normal += ".QVK"_t;
  vlUtils::CheckFileName(normal, "文件名"_t);
  // Two digits at the end would read as the number of a style.
  if (!SameText(normal, pqUtils::MakeTemplateName(normal, "QVK"_t, 0))) {
    throw Exception(Format("报表名“%s”结尾包含两位或更多数字是非法的"_t, name));
  }
  return normal;
}

}  // namespace pq::pqStore
