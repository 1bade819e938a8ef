#pragma once

#include "foundation/vlUtils.h"

namespace pq::pqProgressor {

// The progress window and the busy cursor of one long operation. Stepping is cheap enough for every
// row. Silent without a display and off the host's thread; it throws nothing of its own.
class TpqProgressor {
 public:
  TpqProgressor();
  // Starts at once.
  TpqProgressor(const Text& caption, int max);
  static TpqProgressor CreateAndStart(const Text& caption, int max) { return {caption, max}; }
  ~TpqProgressor() { Finish(); }

  void Start(const Text& caption);
  // Shown with "，请稍候 ..." after it.
  void SetCaption(const Text& text);
  // "正在<action>第 3 页(共 10 页)"
  void ShowPage(const Text& action, int page, int count);
  void SetMin(int value);
  // At least 0.
  void SetMax(int value);
  void SetPosition(int value);
  void StepIt() { SetPosition(position_ + 1); }
  // May be called more than once, and without Start.
  void Finish();

  const Text& Caption() const { return caption_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }

 private:
  std::unique_ptr<desktop::ProgressWindow> window_;
  std::optional<vlUtils::BusyCursor> busy_;  // From Start to Finish.
  Text caption_;
  int min_ = 0;
  int max_ = 0;
  int position_ = 0;
};

// Keeps the process's windows painted during a long operation.
void ProcessPaintMessages();

}  // namespace pq::pqProgressor
