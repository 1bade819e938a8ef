// Decoded picture files.
#pragma once

#include <memory>

#include "platform/core/exception.h"
#include "platform/core/geometry.h"
#include "platform/files/path.h"

class QImage;

namespace pq::canvas {

// The file is no picture, is damaged, or is too large to decode.
PQ_EXCEPTION(EPictureError, Exception);

// Immutable. Copies are cheap and share their pixels, also between threads.
class Picture {
 public:
  explicit Picture(const QImage& image);

  Size PixelSize() const;
  const QImage& Image() const { return *image_; }

 private:
  std::shared_ptr<const QImage> image_;
};

// Whether the name ends in .bmp, .ico, .jpg, .gif or .png, in either case.
bool HasPictureExtension(const Path& file);

// Decodes a file of one of those five kinds, whichever its content is. The pictures used last are
// remembered until their files change, so asking again for every page is cheap and a PDF holds each
// of them once. Throws EPictureError or files::EFileError. Safe on any thread.
Picture LoadPicture(const Path& file);

}  // namespace pq::canvas
