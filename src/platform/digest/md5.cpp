#include "platform/digest/md5.h"

#include <openssl/evp.h>

#include "platform/core/exception.h"
#include "platform/library/library.h"

// Loaded on first need: most processes never compute a digest.
#define PQ_CRYPTO(function) PQ_SYSTEM_FUNCTION("libcrypto.so.3", function)

namespace pq::digest {

Text Md5(ByteView data) {
  unsigned char sum[16];
  if (PQ_CRYPTO(EVP_Digest)(data.data(), data.size(), sum, nullptr, PQ_CRYPTO(EVP_md5)(),
                            nullptr) != 1) {
    throw Exception("无法计算 MD5 校验和"_t);
  }
  Text digits;
  for (const unsigned char byte : sum) digits += Format("%.2X"_t, byte);
  return digits.Lower();
}

}  // namespace pq::digest
