#include "platform/desktop/x11.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <future>
#include <map>
#include <thread>

namespace pq::desktop::x11 {
namespace {

constexpr std::chrono::seconds kPatience(3);

// A broken connection answers every request with null.
class Connection {
 public:
  explicit Connection(const char* display = nullptr)
      : connection_(xcb_connect(display, &screen_)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { xcb_disconnect(connection_); }

  bool IsOpen() const { return !IsBroken(connection_); }

  xcb_window_t Root() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen_; ++i) xcb_screen_next(&screens);
    return screens.data->root;
  }

  // Returns once the server has done it, or refused.
  void Tell(auto request, auto... arguments) const {
    std::free(xcb_request_check(connection_, request(connection_, arguments...)));
  }

  auto Ask(auto request, auto awaitReply, auto... arguments) const {
    auto* reply = awaitReply(connection_, request(connection_, arguments...), nullptr);
    return std::unique_ptr<std::remove_pointer_t<decltype(reply)>, void (*)(void*)>(reply,
                                                                                    std::free);
  }

 private:
  int screen_ = 0;
  xcb_connection_t* connection_;
};

// Connecting has no time-out of its own, so a thread that can be left behind does it.
bool Probe(const std::string& display) {
  std::packaged_task<bool()> connect([display] { return Connection(display.c_str()).IsOpen(); });
  std::future<bool> connected = connect.get_future();
  std::thread(std::move(connect)).detach();
  return connected.wait_for(kPatience) == std::future_status::ready && connected.get();
}

}  // namespace

bool DisplayAnswers() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  static auto* const mutex = new std::mutex;
  static auto* const answers = new std::map<std::string, bool>;
  const std::lock_guard lock(*mutex);
  const auto [answer, isNew] = answers->try_emplace(display);
  if (isNew) answer->second = Probe(display);
  return answer->second;
}

bool IsBroken(xcb_connection_t* connection) { return xcb_connection_has_error(connection) != 0; }

WindowHandle ActiveWindow() {
  const Connection x;
  if (!x.IsOpen()) return 0;
  constexpr std::string_view kName = "_NET_ACTIVE_WINDOW";
  const auto name = x.Ask(xcb_intern_atom, xcb_intern_atom_reply, true, kName.size(), kName.data());
  if (!name) return 0;
  const auto property = x.Ask(xcb_get_property, xcb_get_property_reply, false, x.Root(), name->atom,
                              XCB_ATOM_WINDOW, 0, 1);
  if (!property || xcb_get_property_value_length(property.get()) != sizeof(xcb_window_t)) return 0;
  return *static_cast<xcb_window_t*>(xcb_get_property_value(property.get()));
}

bool WindowExists(WindowHandle window) {
  return Connection().Ask(xcb_get_geometry, xcb_get_geometry_reply, window) != nullptr;
}

void KeepAbove(WindowHandle window, WindowHandle owner) {
  const xcb_window_t value = owner;
  Connection().Tell(xcb_change_property_checked, XCB_PROP_MODE_REPLACE, window,
                    XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &value);
}

}  // namespace pq::desktop::x11
