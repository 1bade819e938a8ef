// The panel in the window of a host that is not written with Qt, driven by real key events.
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "activex/controlLibrary.h"
#include "activex/pageTest.h"
#include "base/config.h"
#include "platform/desktop/application.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

constexpr int kPatience = 30'000;  // Milliseconds, for what the X server does in any case.

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("timeout 60 xdotool " + arguments).c_str()), 0) << arguments;
}

// A top-level window that another program, on a connection of its own, makes with plain xcb. It
// counts the keys that reach it.
class PlainWindow {
 public:
  explicit PlainWindow(const std::string& title) {
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data;
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, id_, screen->root, 0, 0, 480, 360, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(x_.get(), XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        title.size(), title.data());
    xcb_map_window(x_.get(), id_);
    xcb_flush(x_.get());
  }

  uintptr_t Id() const { return id_; }
  void Activate() const { Xdotool("windowactivate --sync " + std::to_string(id_)); }

  // Takes the key `symbol`, without modifiers, on this window, as a program may for its own use.
  // False while another program holds it there.
  bool GrabKey(xcb_keysym_t symbol) {
    const xcb_setup_t* const setup = xcb_get_setup(x_.get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            x_.get(), xcb_get_keyboard_mapping(x_.get(), setup->min_keycode, count), nullptr),
        &std::free);
    const xcb_keysym_t* const symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* const found = std::find(symbols, symbols + count * perCode, symbol);
    const auto code = static_cast<xcb_keycode_t>(setup->min_keycode + (found - symbols) / perCode);
    xcb_generic_error_t* const error =
        xcb_request_check(x_.get(), xcb_grab_key_checked(x_.get(), false, id_, 0, code,
                                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
  }

  int KeysReceived() {
    while (xcb_generic_event_t* const event = xcb_poll_for_event(x_.get())) {
      if ((event->response_type & 0x7f) == XCB_KEY_PRESS) ++keys_;
      std::free(event);
    }
    return keys_;
  }

 private:
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x_{
      xcb_connect(nullptr, nullptr), &xcb_disconnect};
  const xcb_window_t id_ = xcb_generate_id(x_.get());
  int keys_ = 0;
};

// Puts the panel into the host's window, and notes that the page was closed.
class PlainSite final : public Uncounted<IClientSite>, public Uncounted<IPageWindow> {
 public:
  uintptr_t GetParentWindow() override {
    ++parentsAsked;
    return parent;
  }
  Status QueryService(const Guid&, const Guid& id, void** object) override {
    return Uncounted<IPageWindow>::QueryInterface(id, object);
  }
  Status ExecScript(const char16_t*, const char16_t*) override { return Close(); }
  Status Close() override {
    isClosed = true;
    return kOk;
  }

  uintptr_t parent = 0;
  int parentsAsked = 0;
  bool isClosed = false;
};

class HostWindowTest : public PageTest {
 protected:
  void SetUp() override {
    StartVirtualDisplay();
    StartWindowManager();
    desktop::EnsureApplication();
    host_.emplace("Plain host");
    site_.parent = host_->Id();
    pqUtils::SetConfig("HidePrintDialog"_t, "YES"_t);
    Run("style('销售单', [['@单据编号'], ['#品名']]); bill('A1', ['货1'])");
    panel_ = library_.Create<IDispatch>(kOCXReportClassId);
    Ref<IControl>::Adopt(Query<IControl>(*panel_))->SetClientSite(&site_);
    host_->Activate();
  }

  void TearDown() override {
    if (panel_) Ref<IControl>::Adopt(Query<IControl>(*panel_))->SetClientSite(nullptr);
  }

  template <class Interface>
  static Interface* Query(IInterface& object) {
    void* found = nullptr;
    object.QueryInterface(Interface::kId, &found);
    return static_cast<Interface*>(found);
  }

  void CallPanel(const char16_t* method) {
    int32_t id = 0;
    ASSERT_EQ(panel_->GetIDOfName(method, &id), kOk);
    ASSERT_EQ(panel_->Invoke(id, kMethod, nullptr, 0, nullptr), kOk);
  }

  // Presses `key` in the host's window until it reaches the panel, which may not have seen the
  // window become active yet. It has, long before the last attempt.
  bool PressForPanel(const std::string& key, const std::function<bool()>& done) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; !done(); ++attempt) {
      if (attempt == kAttempts) {
        ADD_FAILURE() << key << " reached only the host's window";
        return false;
      }
      // A key that the host's window got is no reason to wait: so the panel catches up here.
      QCoreApplication::processEvents();
      const int before = host_->KeysReceived();
      Xdotool("key " + key);
      if (!QTest::qWaitFor([&] { return done() || host_->KeysReceived() > before; }, kPatience)) {
        ADD_FAILURE() << key << " went nowhere";
        return false;
      }
    }
    return true;
  }

  // Presses `key` once; true when it reached `window`, and the panel printed nothing.
  bool PressReaches(const std::string& key, PlainWindow& window) {
    const int before = window.KeysReceived();
    const size_t printed = PrintedFiles().size();
    Xdotool("key " + key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.KeysReceived() > before; }, kPatience));
    QCoreApplication::processEvents();
    return PrintedFiles().size() == printed;
  }

  std::optional<PlainWindow> host_;
  PlainSite site_;
  const ControlLibrary library_;
  Ref<IDispatch> panel_;
};

TEST_F(HostWindowTest, TheKeysWorkWhileTheHostsWindowIsActiveAndThePanelIdle) {
  const auto printed = [] { return !PrintedFiles().empty(); };
  ASSERT_TRUE(PressForPanel("F7", printed));
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n"}}));
  // The panel and its keys are in the one window that it asked for.
  EXPECT_EQ(site_.parentsAsked, 1);

  // Another program's window keeps its keys.
  PlainWindow other("Other program");
  other.Activate();
  EXPECT_TRUE(PressReaches("F7", other));
  EXPECT_TRUE(PressReaches("Escape", other));
  EXPECT_FALSE(site_.isClosed);

  // Back in the host's window, and once the panel has given up the keys, they are the host's.
  host_->Activate();
  const auto printedTwice = [] { return PrintedFiles().size() == 2; };
  ASSERT_TRUE(PressForPanel("F7", printedTwice));
  CallPanel(u"UnRegisterHotKeys");
  EXPECT_TRUE(PressReaches("F7", *host_));
  EXPECT_EQ(PrintedFiles().size(), 2u);
}

TEST_F(HostWindowTest, LeavesAKeyToTheProgramThatTookItAndEscapeClosesThePage) {
  PlainWindow other("Other program");
  other.Activate();
  constexpr xcb_keysym_t kF7 = 0xffc4;
  // Once the panel has seen its window lose the focus, it has given the key back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host_->GrabKey(kF7); }, kPatience));
  host_->Activate();
  ASSERT_TRUE(PressForPanel("Escape", [&] { return site_.isClosed; }));
  EXPECT_TRUE(PressReaches("F7", *host_));
}

}  // namespace
}  // namespace pq::test
