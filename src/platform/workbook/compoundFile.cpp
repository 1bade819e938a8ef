#include "platform/workbook/compoundFile.h"

#include <gsf/gsf.h>

#include <memory>
#include <mutex>

#include "platform/core/exception.h"

namespace pq::workbook {
namespace {

struct ReleaseOutput {
  void operator()(GsfOutput* output) const {
    if (!gsf_output_is_closed(output)) gsf_output_close(output);
    g_object_unref(output);
  }
};
using Output = std::unique_ptr<GsfOutput, ReleaseOutput>;

void Check(bool succeeded) {
  if (!succeeded) throw Exception("无法生成工作簿文件"_t);
}

Output Own(void* output) {
  Check(output != nullptr);
  return Output(GSF_OUTPUT(output));
}

}  // namespace

Bytes MakeCompoundFile(const char* streamName, std::initializer_list<ByteView> pieces) {
  static std::once_flag initialised;
  std::call_once(initialised, gsf_init);

  const Output memory = Own(gsf_output_memory_new());
  const Output file = Own(gsf_outfile_msole_new(memory.get()));
  const Output stream = Own(gsf_outfile_new_child(GSF_OUTFILE(file.get()), streamName, FALSE));
  for (const ByteView piece : pieces) {
    const auto* data = reinterpret_cast<const guint8*>(piece.data());
    Check(gsf_output_write(stream.get(), piece.size(), data));
  }
  Check(gsf_output_close(stream.get()));
  Check(gsf_output_close(file.get()));
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  return Bytes(reinterpret_cast<const char*>(bytes), gsf_output_size(memory.get()));
}

}  // namespace pq::workbook
