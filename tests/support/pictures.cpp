/*
 * Makes plain red pictures of a given size. Files ending in ".bmp" are put together byte by byte
 * and written through the files module; for other extensions Qt paints and encodes the picture.
 */
#include "support/pictures.h"

#include <QImage>
#include <stdexcept>

#include "platform/desktop/application.h"
#include "platform/files/files.h"

namespace pq::test {
namespace {

// Lowest byte first, as bitmaps store numbers: 54 in 4 bytes becomes 36 00 00 00 in hexadecimal.
void Append(Bytes& bytes, uint32_t value, int size) {
  for (int byte = 0; byte < size; ++byte) bytes += static_cast<char>(value >> (8 * byte));
}

// Qt would write 24 bits a pixel.
Bytes Bitmap32(Size pixels) {
  constexpr uint32_t kHeaders = 14 + 40;
  // Rows of four-byte pixels need no padding, so 100 x 50 pixels take 20000 bytes and the file
  // 20054. The total must fit in 32 bits.
  const uint32_t size = static_cast<uint32_t>(pixels.width) * pixels.height * 4;
  Bytes bitmap = "BM";
  Append(bitmap, kHeaders + size, 4);
  Append(bitmap, 0, 4);
  Append(bitmap, kHeaders, 4);
  const auto width = static_cast<uint32_t>(pixels.width);
  const auto height = static_cast<uint32_t>(pixels.height);
  // Its header's size, the picture's, one plane, the bits a pixel, no compression, the size of the
  // pixels, and four fields that may be 0.
  for (const auto& [value, length] : {std::pair<uint32_t, int>{40, 4},
                                      {width, 4},
                                      {height, 4},
                                      {1, 2},
                                      {32, 2},
                                      {0, 4},
                                      {size, 4},
                                      {0, 4},
                                      {0, 4},
                                      {0, 4},
                                      {0, 4}}) {
    Append(bitmap, value, length);
  }
  bitmap.reserve(bitmap.size() + size);
  // Blue, green, red and an unused byte. The length is given because the text contains zero bytes,
  // at which it would otherwise end.
  for (uint32_t pixel = 0; pixel < size / 4; ++pixel) bitmap.append("\0\0\xFF\0", 4);
  return bitmap;
}

}  // namespace

void SavePicture(const Path& file, Size pixels) {
  // The comparison minds case, so ".BMP" goes to Qt.
  if (file.extension() == ".bmp") return files::ReplaceAtomically(file, Bitmap32(pixels));
  desktop::EnsureApplication();
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  image.fill(Qt::red);
  if (!image.save(file.c_str())) throw std::runtime_error("cannot save " + file.native());
}

}  // namespace pq::test
