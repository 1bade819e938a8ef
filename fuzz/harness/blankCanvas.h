#pragma once

#include "platform/canvas/recording.h"

namespace pq::fuzz {

// Lets a model work out all that it would draw, at none of Qt's cost.
class BlankCanvas final : public canvas::Canvas {
  void DrawLine(Point, Point, const canvas::Pen&) override {}
  void FillRect(const Rect&, Color) override {}
  void DrawText(const Rect&, const Text&, const canvas::LogFont&,
                const canvas::TextStyle&) override {}
  void DrawPicture(const Rect&, const canvas::Picture&) override {}
  void DrawRecording(const canvas::Recording&) override {}
};

}  // namespace pq::fuzz
