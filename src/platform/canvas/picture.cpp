/*
 * Loads pictures through one cache for the whole process. LoadPicture resolves the path, notes the
 * file's time and size, and decodes only when that version is not cached. Decoded pixels are
 * shared by pointer, so a Picture stays valid after the cache has dropped its entry.
 */
#include "platform/canvas/picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <list>
#include <mutex>

#include "platform/desktop/application.h"
#include "platform/files/files.h"

namespace pq::canvas {
namespace {

namespace fs = std::filesystem;

// Admits an A4 page scanned at 600 dots per inch.
constexpr int64_t kMaxPixels = 36'000'000;
// Such a page as a bitmap of 32 bits a pixel, with room for its headers.
constexpr uintmax_t kMaxFileSize = kMaxPixels * 4 + (1 << 20);
// Qt refuses what would take more, 128 MiB unless told; a pixel is decoded into four bytes.
constexpr int kMaxDecodedMegabytes = (kMaxPixels * 4 >> 20) + 1;
constexpr qsizetype kCacheBytes = 160 << 20;
constexpr size_t kCacheEntries = 256;

// The content decides, since pictures are often misnamed; no other decoder of Qt's is reached.
const char* FormatOf(ByteView content) {
  if (content.starts_with("BM")) return "bmp";
  if (content.starts_with("\xFF\xD8")) return "jpeg";
  if (content.starts_with("GIF8")) return "gif";
  if (content.starts_with("\x89PNG")) return "png";
  // The length is given because the signature begins with a zero byte, where a plain literal would
  // end.
  if (content.starts_with(ByteView("\0\0\1\0", 4))) return "ico";
  return nullptr;
}

[[noreturn]] void Refuse(const Path& file, const Text& reason) {
  throw EPictureError(Format("无法读取图片 %s：%s"_t, FromPath(file), reason));
}

Picture Decode(const Path& file) {
  desktop::EnsureApplication();
  const Bytes content = files::Read(file);
  const char* format = FormatOf(content);
  if (!format) Refuse(file, "不是支持的图片格式"_t);

  QBuffer buffer;
  // The buffer borrows the bytes, so `content` must outlive the reader.
  buffer.setData(QByteArray::fromRawData(content.data(), std::ssize(content)));
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(kMaxDecodedMegabytes);
  const QSize size = reader.size();
  // Tested before any pixel is decoded, and in 64 bits, since 50000 by 50000 overflows an int. A
  // size that Qt cannot tell is -1 by -1, whose product of 1 passes, and read() decides.
  if (int64_t{size.width()} * size.height() > kMaxPixels) Refuse(file, "图片太大"_t);
  const QImage image = reader.read();
  if (image.isNull()) Refuse(file, "文件已损坏"_t);
  return Picture(image);
}

// The cache's key: a changed time or size makes the same path a different version.
struct FileVersion {
  Path file;
  fs::file_time_type modified;
  uintmax_t size;

  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

FileVersion VersionOf(const Path& file) {
  std::error_code error;
  const FileVersion version{file, fs::last_write_time(file, error), fs::file_size(file, error)};
  if (error) throw files::EFileError("打开文件"_t, file, error.value());
  // Refused by size before the content is read into memory.
  if (version.size > kMaxFileSize) Refuse(file, "图片太大"_t);
  return version;
}

class PictureCache {
 public:
  Picture Get(const FileVersion& version) {
    // Held while decoding too, so threads that want the same picture decode it once, and the
    // others wait.
    const std::lock_guard lock(mutex_);
    const auto known = std::ranges::find(entries_, version, &Entry::version);
    if (known != entries_.end()) {
      // Moves the entry to the front without copying it.
      entries_.splice(entries_.begin(), entries_, known);
    } else {
      // Outdated versions of the file go first. If Decode then throws, nothing is cached and the
      // next call tries again.
      std::erase_if(entries_, [&](const Entry& old) { return old.version.file == version.file; });
      entries_.push_front({version, Decode(version.file)});
      while (entries_.size() > 1 && IsOverfull()) entries_.pop_back();
    }
    return entries_.front().picture;
  }

 private:
  struct Entry {
    FileVersion version;
    Picture picture;
  };

  // Either limit suffices: two pictures of 100 MiB exceed the 160 MiB, and the older one goes. Get
  // keeps the newest entry whatever its size.
  bool IsOverfull() const {
    qsizetype bytes = 0;
    for (const Entry& entry : entries_) bytes += entry.picture.Image().sizeInBytes();
    return bytes > kCacheBytes || entries_.size() > kCacheEntries;
  }

  std::mutex mutex_;
  std::list<Entry> entries_;  // The one used last comes first.
};

}  // namespace

Picture::Picture(const QImage& image) : image_(std::make_shared<const QImage>(image)) {}

Size Picture::PixelSize() const { return {image_->width(), image_->height()}; }

bool HasPictureExtension(const Path& file) {
  // Judges by name alone and in lower case, so "A.PNG" passes whatever it contains.
  const std::string extension = FromPath(file.extension()).Lower().Gbk();
  return extension == ".bmp" || extension == ".ico" || extension == ".jpg" || extension == ".gif" ||
         extension == ".png";
}

Picture LoadPicture(const Path& file) {
  // Never deleted, so it remains usable while static objects are destroyed at exit.
  static auto* const cache = new PictureCache;
  return cache->Get(VersionOf(files::Resolve(file)));
}

}  // namespace pq::canvas
