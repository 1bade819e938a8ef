#include "platform/digest/md5.h"

#include <openssl/evp.h>

#include "platform/core/exception.h"

namespace pq::digest {

Text Md5(ByteView data) {
  unsigned char sum[16];
  if (EVP_Digest(data.data(), data.size(), sum, nullptr, EVP_md5(), nullptr) != 1) {
    throw Exception("无法计算 MD5 校验和"_t);
  }
  Text digits;
  for (const unsigned char byte : sum) digits += Format("%.2X"_t, byte);
  return digits.Lower();
}

}  // namespace pq::digest
