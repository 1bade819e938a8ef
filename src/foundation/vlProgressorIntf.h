// Progress on two levels: a main bar and a sub bar, with a caption and a cancel flag.
#pragma once

#include "platform/text/text.h"

namespace pq::vlProgressorIntf {

class IvlDualProgressor {
 public:
  virtual ~IvlDualProgressor() = default;

  virtual bool GetActive() const = 0;
  virtual Text GetCaption() const = 0;
  virtual int GetMainMin() const = 0;
  virtual int GetMainMax() const = 0;
  virtual int GetMainPosition() const = 0;
  virtual int GetSubMax() const = 0;
  virtual int GetSubMin() const = 0;
  virtual int GetSubPosition() const = 0;
  virtual bool GetSubVisible() const = 0;
  virtual void SetCaption(const Text& caption) = 0;
  virtual void SetMainMin(int value) = 0;
  // A maximum is at least 1.
  virtual void SetMainMax(int value) = 0;
  virtual void SetMainPosition(int value) = 0;
  virtual void SetSubMin(int value) = 0;
  virtual void SetSubMax(int value) = 0;
  virtual void SetSubPosition(int value) = 0;
  virtual void SetSubVisible(bool value) = 0;
  virtual Text GetDetailText() const = 0;
  virtual void Start(const Text& caption) = 0;
  virtual void Stop() = 0;
  virtual void Finish() = 0;
  // Sets the caption, starting first when need be.
  virtual void ShowText(const Text& text) = 0;
  virtual void ResetPositions() = 0;
  virtual void ResetMainPosition() = 0;
  virtual void ResetSubPosition() = 0;
  // One step for each chunk; the sub bar shows from three steps on.
  virtual void SetSubSteps(int total, int chunk) = 0;
  virtual void CompleteMain() = 0;
  virtual void CompleteSub() = 0;
  virtual void StepMain() = 0;
  virtual void StepSub() = 0;
  virtual void Cancel() = 0;
};

// Keeps the values. A descendant that shows them overrides the setters and calls these.
class TvlAbstractDualProgressor : public IvlDualProgressor {
 public:
  bool GetActive() const override { return active_; }
  Text GetCaption() const override { return caption_; }
  int GetMainMin() const override { return main_.min; }
  int GetMainMax() const override { return main_.max; }
  int GetMainPosition() const override { return main_.position; }
  int GetSubMax() const override { return sub_.max; }
  int GetSubMin() const override { return sub_.min; }
  int GetSubPosition() const override { return sub_.position; }
  bool GetSubVisible() const override { return subVisible_; }
  void SetCaption(const Text& caption) override { caption_ = caption; }
  void SetMainMin(int value) override { main_.min = value; }
  void SetMainMax(int value) override { main_.max = std::max(value, 1); }
  void SetMainPosition(int value) override { main_.position = value; }
  void SetSubMin(int value) override { sub_.min = value; }
  void SetSubMax(int value) override { sub_.max = std::max(value, 1); }
  void SetSubPosition(int value) override { sub_.position = value; }
  void SetSubVisible(bool value) override { subVisible_ = value; }
  Text GetDetailText() const override { return {}; }
  void Start(const Text& caption) override;
  void Stop() override { active_ = cancelled_ = false; }
  void Finish() override { active_ = cancelled_ = false; }
  void ShowText(const Text& text) final;
  void ResetPositions() override;
  void ResetMainPosition() override { SetMainPosition(0); }
  void ResetSubPosition() override { SetSubPosition(0); }
  void SetSubSteps(int total, int chunk) final;
  void CompleteMain() override;
  void CompleteSub() override;
  void StepMain() override { SetMainPosition(main_.position + 1); }
  void StepSub() override { SetSubPosition(sub_.position + 1); }
  void Cancel() final { cancelled_ = true; }

  bool Cancelled() const { return cancelled_; }

 private:
  struct Bar {
    int min = 0;
    int max = 0;
    int position = 0;
  };

  Text caption_;
  Bar main_;
  Bar sub_;
  bool active_ = false;
  bool subVisible_ = false;
  bool cancelled_ = false;
};

}  // namespace pq::vlProgressorIntf
