#include "base/pqProgressor.h"

#include "platform/desktop/application.h"

namespace pq::pqProgressor {

TpqProgressor::TpqProgressor() : window_(desktop::Current().NewProgressWindow()) {}

TpqProgressor::TpqProgressor(const Text& caption, int max) : TpqProgressor() {
  SetMax(max);
  Start(caption);
}

void TpqProgressor::Start(const Text& caption) {
  SetCaption(caption);
  SetPosition(0);
  window_->Show();
  if (!busy_) busy_.emplace();
}

void TpqProgressor::SetCaption(const Text& text) {
  caption_ = text + "，请稍候 ..."_t;
  window_->SetCaption(caption_);
}

void TpqProgressor::ShowPage(const Text& action, int page, int count) {
  SetCaption(Format("正在%s第 %d 页(共 %d 页)"_t, action, page, count));
}

void TpqProgressor::SetMin(int value) {
  min_ = value;
  SetPosition(position_);
}

void TpqProgressor::SetMax(int value) {
  max_ = std::max(value, 0);
  SetPosition(position_);
}

void TpqProgressor::SetPosition(int value) {
  position_ = value;
  window_->SetProgress(min_, max_, position_);
}

void TpqProgressor::Finish() {
  SetPosition(max_);
  busy_.reset();
  window_->Hide();
}

void ProcessPaintMessages() { desktop::KeepWindowsPainted(); }

}  // namespace pq::pqProgressor
