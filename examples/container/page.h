// A page: a JavaScript program, the controls that it creates, and a window for the visible ones.
// It uses nothing of Pressel but the public headers.
#pragma once

#include <duktape.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pq/controls.h"

class QWidget;

namespace container {

// Its scripts know `new ActiveXObject(programId)`, `alert(text)`, which writes to standard output,
// and `close()`. Texts are UTF-8, and failures are std::runtime_error.
class Page final : private pq::IPageWindow {
 public:
  // Loads the control library from the folder `installation`.
  explicit Page(const std::filesystem::path& installation);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  // Releases the controls.
  ~Page();

  // Gives the value of the last statement, as text.
  std::string Run(const std::string& script, const std::string& name = "page");

  bool IsClosed() const { return isClosed_; }
  // Null until a control has shown itself.
  QWidget* Window() const { return window_.get(); }

 private:
  // What scripts call. Each takes its arguments from the stack and pushes one result.
  void Create(duk_context* script);
  void HasMethod(duk_context* script);
  void CallMember(duk_context* script);
  void Alert(duk_context* script);
  void CloseFromScript(duk_context* script);

  // One control's place on the page: the same place however often the control asks for it.
  class Site final : public pq::IClientSite {
   public:
    explicit Site(Page& page) : page_(page) {}
    // Null until the control has asked for it.
    QWidget* Place() const { return place_; }

   private:
    pq::Status QueryInterface(const pq::Guid& id, void** object) override;
    // The page outlives its controls.
    int32_t AddRef() override { return -1; }
    int32_t Release() override { return -1; }
    uintptr_t GetParentWindow() override;
    pq::Status QueryService(const pq::Guid& service, const pq::Guid& id, void** object) override;

    Page& page_;
    QWidget* place_ = nullptr;  // In the page's window, which owns it.
  };

  template <void (Page::*function)(duk_context*)>
  void Define(const char* name, int argumentCount);
  pq::IDispatch& ControlAt(duk_context* script, duk_idx_t index) const;
  void Embed(pq::IDispatch& control, Site& site);
  QWidget* NewPlace();

  pq::Status QueryInterface(const pq::Guid& id, void** object) override;
  int32_t AddRef() override { return -1; }
  int32_t Release() override { return -1; }
  pq::Status ExecScript(const char16_t* code, const char16_t* language) override;
  pq::Status Close() override;

  decltype(&DllGetClassObject) getClassObject_;
  std::unique_ptr<duk_context, void (*)(duk_context*)> script_;
  std::vector<pq::IDispatch*> controls_;      // One reference each.
  std::vector<std::unique_ptr<Site>> sites_;  // Those of `controls_`, in the same order.
  std::unique_ptr<QWidget> window_;
  bool isClosed_ = false;
};

}  // namespace container
