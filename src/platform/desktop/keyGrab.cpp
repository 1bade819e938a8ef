#include "platform/desktop/keyGrab.h"

#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

namespace pq::desktop {
namespace {

constexpr KeySymbol kNumLock = 0xff7f;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Own(Reply* reply) {
  return {reply, &std::free};
}

bool Succeeded(xcb_connection_t* x, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* const error = xcb_request_check(x, cookie);
  std::free(error);
  return error == nullptr;
}

xcb_atom_t AtomNamed(xcb_connection_t* x, std::string_view name) {
  const auto reply =
      Own(xcb_intern_atom_reply(x, xcb_intern_atom(x, true, name.size(), name.data()), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool HasProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property) {
  if (property == XCB_ATOM_NONE) return false;
  const auto reply = Own(xcb_get_property_reply(
      x, xcb_get_property(x, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  return reply && reply->type != XCB_ATOM_NONE;
}

// 0 for a window that has gone.
xcb_window_t ParentOf(xcb_connection_t* x, xcb_window_t window, xcb_window_t* root = nullptr) {
  const auto tree = Own(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
  if (!tree) return 0;
  if (root != nullptr) *root = tree->root;
  return tree->parent;
}

// The window that the window manager manages, which it marks with WM_STATE; without a window
// manager, the one just below the root.
xcb_window_t TopLevelOf(xcb_connection_t* x, xcb_window_t window) {
  const xcb_atom_t state = AtomNamed(x, "WM_STATE");
  for (;;) {
    xcb_window_t root = 0;
    const xcb_window_t parent = ParentOf(x, window, &root);
    if (parent == 0) return 0;
    if (HasProperty(x, window, state) || parent == root) return window;
    window = parent;
  }
}

// Each key code that yields one of `keys`, with the key that it yields.
std::map<xcb_keycode_t, KeySymbol> KeyCodesOf(xcb_connection_t* x,
                                              const std::vector<KeySymbol>& keys) {
  const xcb_setup_t* const setup = xcb_get_setup(x);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  const auto mapping = Own(xcb_get_keyboard_mapping_reply(
      x, xcb_get_keyboard_mapping(x, setup->min_keycode, count), nullptr));
  std::map<xcb_keycode_t, KeySymbol> codes;
  if (!mapping) return codes;
  const xcb_keysym_t* const symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perCode = mapping->keysyms_per_keycode;
  for (int code = 0; code < count; ++code) {
    for (int column = 0; column < perCode; ++column) {
      const KeySymbol symbol = symbols[code * perCode + column];
      if (std::ranges::find(keys, symbol) == keys.end()) continue;
      codes.try_emplace(static_cast<xcb_keycode_t>(setup->min_keycode + code), symbol);
    }
  }
  return codes;
}

uint16_t NumLockMask(xcb_connection_t* x) {
  const auto numLock = KeyCodesOf(x, {kNumLock});
  const auto mapping = Own(xcb_get_modifier_mapping_reply(x, xcb_get_modifier_mapping(x), nullptr));
  if (!mapping || numLock.empty()) return 0;
  const xcb_keycode_t* const codes = xcb_get_modifier_mapping_keycodes(mapping.get());
  const int perModifier = mapping->keycodes_per_modifier;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int i = 0; i < perModifier; ++i) {
      if (numLock.contains(codes[modifier * perModifier + i])) return 1 << modifier;
    }
  }
  return 0;
}

}  // namespace

class KeyGrab::Watcher : public std::enable_shared_from_this<Watcher> {
 public:
  Watcher(WindowHandle window, const std::vector<KeySymbol>& keys, Pressed pressed, Refused refused)
      : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect),
        x_(connection_.get()),
        pressed_(std::move(pressed)),
        refused_(std::move(refused)) {
    if (xcb_connection_has_error(x_) != 0) throw Exception("无法连接到显示"_t);
    topLevel_ = TopLevelOf(x_, window);
    if (topLevel_ == 0) throw Exception("窗口已不存在"_t);
    codes_ = KeyCodesOf(x_, keys);
    const uint16_t numLock = NumLockMask(x_);
    // Caps Lock and Num Lock must not disable the keys.
    modifierSets_ = {0, XCB_MOD_MASK_LOCK};
    if (numLock != 0) {
      modifierSets_.insert(modifierSets_.end(), {numLock, uint16_t(numLock | XCB_MOD_MASK_LOCK)});
    }
    // Event masks are each client's own, so this leaves the host's choice alone.
    const uint32_t events = XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_, topLevel_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x_);
  }

  ~Watcher() {
    // It may be in the midst of its own signal.
    if (!notifier_) return;
    notifier_->setEnabled(false);
    notifier_->deleteLater();
  }

  void Listen() {
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(x_), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [self = weak_from_this()] {
      if (const std::shared_ptr<Watcher> watcher = self.lock()) watcher->Drain();
    });
  }

  void SetWanted(bool wanted) {
    wanted_ = wanted;
    Update();
    // Replies may have brought events along, for which the socket will not call again.
    QMetaObject::invokeMethod(
        notifier_,
        [self = weak_from_this()] {
          if (const std::shared_ptr<Watcher> watcher = self.lock()) watcher->Drain();
        },
        Qt::QueuedConnection);
  }

  void Close() {
    Ungrab();
    closed_ = true;
  }

 private:
  void Drain() {
    while (!closed_) {
      xcb_generic_event_t* const raw = xcb_poll_for_event(x_);
      if (raw != nullptr) {
        Handle(*Own(raw));
      } else {
        // A display that has gone leaves the socket readable for ever.
        if (xcb_connection_has_error(x_) != 0) StopListening();
        return;
      }
    }
  }

  void StopListening() {
    closed_ = true;
    isGrabbed_ = false;
    notifier_->setEnabled(false);
  }

  void Handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
      case XCB_FOCUS_IN:
      case XCB_FOCUS_OUT:
        return Update();
      case XCB_DESTROY_NOTIFY:
        return StopListening();
      case XCB_KEY_RELEASE: {
        const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(event);
        lastRelease_ = {release.detail, release.time};
        return;
      }
      case XCB_KEY_PRESS:
        return Press(reinterpret_cast<const xcb_key_press_event_t&>(event));
      default:
        return;
    }
  }

  void Press(const xcb_key_press_event_t& press) {
    // A key that is held down repeats as a release and a press of the same moment.
    if (lastRelease_ == std::pair(press.detail, press.time)) return;
    const auto code = codes_.find(press.detail);
    if (code == codes_.end() || !isGrabbed_) return;
    const Pressed pressed = pressed_;
    pressed(code->second);
  }

  bool HasFocus() const {
    const auto focus = Own(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
    if (!focus) return false;
    for (xcb_window_t window = focus->focus; window > XCB_INPUT_FOCUS_POINTER_ROOT;
         window = ParentOf(x_, window)) {
      if (window == topLevel_) return true;
    }
    return false;
  }

  void Update() {
    if (closed_) return;
    const bool shouldGrab = wanted_ && HasFocus();
    if (shouldGrab == isGrabbed_) return;
    if (shouldGrab) {
      Grab();
    } else {
      Ungrab();
    }
  }

  void Grab() {
    isGrabbed_ = true;
    std::set<KeySymbol> refused;
    for (const auto& [code, symbol] : codes_) {
      for (const uint16_t modifiers : modifierSets_) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            x_, false, topLevel_, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (!Succeeded(x_, cookie)) refused.insert(symbol);
      }
    }
    if (refused_) std::ranges::for_each(refused, refused_);
  }

  // Gives back only what this connection took.
  void Ungrab() {
    if (!std::exchange(isGrabbed_, false)) return;
    for (const auto& entry : codes_) {
      Succeeded(x_, xcb_ungrab_key_checked(x_, entry.first, topLevel_, XCB_MOD_MASK_ANY));
    }
  }

  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
  xcb_connection_t* const x_;
  const Pressed pressed_;
  const Refused refused_;
  xcb_window_t topLevel_ = 0;
  std::map<xcb_keycode_t, KeySymbol> codes_;
  std::vector<uint16_t> modifierSets_;
  QSocketNotifier* notifier_ = nullptr;  // Owned; deleted later.
  std::pair<xcb_keycode_t, xcb_timestamp_t> lastRelease_{};
  bool wanted_ = false;
  bool isGrabbed_ = false;
  bool closed_ = false;
};

KeyGrab::KeyGrab(WindowHandle window, std::vector<KeySymbol> keys, Pressed pressed, Refused refused)
    : watcher_(std::make_shared<Watcher>(window, keys, std::move(pressed), std::move(refused))) {
  watcher_->Listen();
}

// A key that it is handling may have led here, so the watcher may live a little longer.
KeyGrab::~KeyGrab() { watcher_->Close(); }

void KeyGrab::SetWanted(bool wanted) { watcher_->SetWanted(wanted); }

}  // namespace pq::desktop
