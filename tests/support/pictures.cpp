#include "support/pictures.h"

#include <QImage>
#include <stdexcept>

#include "platform/desktop/application.h"

namespace pq::test {

void SavePicture(const Path& file, Size pixels) {
  desktop::EnsureApplication();
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  image.fill(Qt::red);
  if (!image.save(file.c_str())) throw std::runtime_error("cannot save " + file.native());
}

}  // namespace pq::test
