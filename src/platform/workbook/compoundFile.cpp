/*
 * Builds an OLE compound file in memory with libgsf and returns its bytes. Three outputs are
 * stacked: a memory output, the container that writes into it, and the one stream inside the
 * container, which receives the pieces in order. Each is owned by a handle that closes and
 * releases it, and a null output or a failed call becomes an exception.
 */
#include "platform/workbook/compoundFile.h"

#include <gsf/gsf.h>

#include <memory>
#include <mutex>

#include "platform/core/exception.h"
#include "platform/library/library.h"

// libgsf and the libraries behind it are loaded with the first workbook.
#define PQ_GSF(function) \
  (::pq::library::SystemFunction<decltype(::function)>("libgsf-1.so.114", #function))

namespace pq::workbook {
namespace {

struct ReleaseOutput {
  // An output closed by hand is not closed again. After an exception the handles go in reverse
  // order: stream, container, memory.
  void operator()(GsfOutput* output) const {
    if (!PQ_GSF(gsf_output_is_closed)(output)) PQ_GSF(gsf_output_close)(output);
    PQ_GSF(g_object_unref)(output);
  }
};
using Output = std::unique_ptr<GsfOutput, ReleaseOutput>;

void Check(bool succeeded) {
  if (!succeeded) throw Exception("无法生成工作簿文件"_t);
}

Output Own(void* output) {
  Check(output != nullptr);
  // Every output begins with the members of GsfOutput, as in C.
  return Output(static_cast<GsfOutput*>(output));
}

}  // namespace

Bytes MakeCompoundFile(const char* streamName, std::initializer_list<ByteView> pieces) {
  static std::once_flag initialised;
  std::call_once(initialised, PQ_GSF(gsf_init));

  const Output memory = Own(PQ_GSF(gsf_output_memory_new)());
  const Output file = Own(PQ_GSF(gsf_outfile_msole_new)(memory.get()));
  const Output stream = Own(
      PQ_GSF(gsf_outfile_new_child)(reinterpret_cast<GsfOutfile*>(file.get()), streamName, FALSE));
  for (const ByteView piece : pieces) {
    const auto* data = reinterpret_cast<const guint8*>(piece.data());
    Check(PQ_GSF(gsf_output_write)(stream.get(), piece.size(), data));
  }
  // The stream must be closed before its container, which completes the file in the memory output
  // only on its own close. The bytes are complete only after both.
  Check(PQ_GSF(gsf_output_close)(stream.get()));
  Check(PQ_GSF(gsf_output_close)(file.get()));
  const guint8* bytes =
      PQ_GSF(gsf_output_memory_get_bytes)(reinterpret_cast<GsfOutputMemory*>(memory.get()));
  return Bytes(reinterpret_cast<const char*>(bytes), PQ_GSF(gsf_output_size)(memory.get()));
}

}  // namespace pq::workbook
