/*
 * Runs JavaScript in a Duktape heap and lets it drive controls from a shared library. A script's
 * ActiveXObject is a proxy around a number, the control's index in controls_; reads, writes and
 * calls go through __hasMethod and __call to the control's IDispatch. Define turns C++ exceptions
 * into script errors, and Run turns script errors into C++ exceptions. In the other direction, a
 * control gets a place in the window from its Site, and through it the IPageWindow that runs
 * scripts or closes the page.
 */
#include "container/page.h"

#include <dlfcn.h>

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <span>
#include <stdexcept>
#include <utility>

#include "container/scriptValues.h"

namespace container {
namespace {

constexpr std::pair<const char*, pq::Guid> kClasses[] = {
    {"PqCtl.pqOCXReport", pq::kOCXReportClassId},
    {"PqCtl.pqWriteData", pq::kWriteDataClassId},
    {"PqCtl.pqPOSPrint", pq::kPOSPrintClassId},
    {"PqCtl.prnBarCode", pq::kBarCodeClassId},
};

// Reading a name first asks whether it is a method: if so, the script gets a function that makes
// the call later, otherwise the property's value at once. Setting X to 5 becomes __call(control,
// "X", 4, [5]). The set trap returns true because strict code would otherwise get a TypeError.
constexpr char kPrelude[] = R"(
  var window = this;
  function ActiveXObject(programId) {
    var METHOD = 1, GET = 2, PUT = 4;
    var control = __create(String(programId));
    return new Proxy({}, {
      get: function (target, name) {
        if (!__hasMethod(control, name)) return __call(control, name, GET, []);
        return function () {
          return __call(control, name, METHOD, Array.prototype.slice.call(arguments));
        };
      },
      set: function (target, name, value) {
        __call(control, name, PUT, [value]);
        return true;
      }
    });
  }
)";

struct Releaser {
  void operator()(pq::IInterface* object) const { object->Release(); }
};

template <class Interface>
std::unique_ptr<Interface, Releaser> Query(pq::IInterface& object) {
  void* found = nullptr;
  object.QueryInterface(Interface::kId, &found);
  return std::unique_ptr<Interface, Releaser>(static_cast<Interface*>(found));
}

// The library stays loaded until the process ends.
decltype(&DllGetClassObject) LoadControls(const std::filesystem::path& installation) {
  void* const library = dlopen(absolute(installation / "libpqctl.so").c_str(), RTLD_NOW);
  void* const entry = library ? dlsym(library, "DllGetClassObject") : nullptr;
  if (entry == nullptr) throw std::runtime_error(dlerror());
  return reinterpret_cast<decltype(&DllGetClassObject)>(entry);
}

const pq::Guid& ClassIdOf(const char* programId) {
  for (const auto& [name, classId] : kClasses) {
    if (qstricmp(name, programId) == 0) return classId;
  }
  throw std::runtime_error(std::string("there is no control named ") + programId);
}

int32_t DispIdOf(pq::IDispatch& control, const std::string& name) {
  int32_t dispId = 0;
  if (control.GetIDOfName(ToUtf16(name).c_str(), &dispId) < 0) {
    throw std::runtime_error("the control has no member named " + name);
  }
  return dispId;
}

}  // namespace

// The member function is a template argument, so the lambda captures nothing and converts to the
// plain C function that Duktape takes. It finds the page in the heap's udata, which the
// constructor sets to this. Each function defined so must leave its result on top of the stack.
template <void (Page::*function)(duk_context*)>
void Page::Define(const char* name, int argumentCount) {
  const auto call = [](duk_context* script) -> duk_ret_t {
    duk_memory_functions heap;
    duk_get_memory_functions(script, &heap);
    try {
      (static_cast<Page*>(heap.udata)->*function)(script);
      return 1;
    } catch (const std::exception& error) {
      duk_push_error_object(script, DUK_ERR_ERROR, "%s", error.what());
    }
    // Duktape throws by longjmp, so only here, where nothing is left to destroy.
    return duk_throw(script);
  };
  duk_push_c_function(script_.get(), call, argumentCount);
  duk_put_global_string(script_.get(), name);
}

Page::Page(const std::filesystem::path& installation)
    : getClassObject_(LoadControls(installation)),
      script_(duk_create_heap(nullptr, nullptr, nullptr, this, nullptr), duk_destroy_heap) {
  if (!script_) throw std::bad_alloc();
  Define<&Page::Create>("__create", 1);
  Define<&Page::HasMethod>("__hasMethod", 2);
  Define<&Page::CallMember>("__call", 4);
  Define<&Page::Alert>("alert", 1);
  Define<&Page::CloseFromScript>("close", 0);
  Run(kPrelude, "prelude");
}

// The heap goes first, so no script can reach a control any more. Each control then lets go of its
// site, which refers to this page, before the page gives up its reference.
Page::~Page() {
  script_.reset();
  for (pq::IDispatch* control : controls_) {
    Query<pq::IControl>(*control)->SetClientSite(nullptr);
    control->Release();
  }
}

// Compiling replaces the name by a function or an error, and the call replaces the function by its
// result or an error. Either way one value is left, so one pop restores the stack. The text is
// copied before that, since it belongs to the popped value.
std::string Page::Run(const std::string& script, const std::string& name) {
  duk_context* const context = script_.get();
  duk_push_string(context, name.c_str());
  const bool failed =
      duk_pcompile_string_filename(context, 0, script.c_str()) != 0 || duk_pcall(context, 0) != 0;
  const std::string result = duk_safe_to_string(context, -1);
  duk_pop(context);
  if (failed) throw std::runtime_error(name + ": " + result);
  return result;
}

void Page::Create(duk_context* script) {
  const pq::Guid& classId = ClassIdOf(duk_safe_to_string(script, 0));
  void* factory = nullptr;
  void* control = nullptr;
  if (getClassObject_(classId, pq::IClassFactory::kId, &factory) == pq::kOk) {
    static_cast<pq::IClassFactory*>(factory)->CreateInstance(pq::IDispatch::kId, &control);
    static_cast<pq::IClassFactory*>(factory)->Release();
  }
  if (control == nullptr) throw std::runtime_error("the control could not be created");
  // The size before the list grows is the new control's index, and it stays valid because no
  // control leaves the list while scripts run. Sites are held by pointer so that their addresses
  // survive the vector's growth.
  duk_push_uint(script, controls_.size());
  Site& site = *sites_.emplace_back(std::make_unique<Site>(*this));
  Embed(*controls_.emplace_back(static_cast<pq::IDispatch*>(control)), site);
}

void Page::Embed(pq::IDispatch& control, Site& site) {
  const auto embedded = Query<pq::IControl>(control);
  embedded->SetClientSite(&site);
  // There is a place only if the control has asked its site for a parent window by now, so this
  // has to follow SetClientSite.
  if (QWidget* const place = site.Place()) {
    int32_t width = 0;
    int32_t height = 0;
    embedded->GetExtent(&width, &height);
    place->setFixedSize(width, height);
    window_->show();
  }
}

pq::IDispatch& Page::ControlAt(duk_context* script, duk_idx_t index) const {
  return *controls_.at(duk_get_uint(script, index));
}

void Page::HasMethod(duk_context* script) {
  pq::IDispatch& control = ControlAt(script, 0);
  // A name that the control does not know throws here, so a misspelt member is a script error and
  // not undefined.
  const int32_t dispId = DispIdOf(control, duk_safe_to_string(script, 1));
  const pq::TypeLibrary* library = nullptr;
  const pq::TypeInfo* type = nullptr;
  control.GetTypeInfo(&library, &type);
  const auto isThatMethod = [&](const pq::MemberInfo& member) {
    return member.dispId == dispId && member.kind == pq::kMethod;
  };
  duk_push_boolean(script,
                   std::ranges::any_of(std::span(type->members, type->memberCount), isThatMethod));
}

void Page::CallMember(duk_context* script) {
  pq::IDispatch& control = ControlAt(script, 0);
  const int32_t dispId = DispIdOf(control, duk_safe_to_string(script, 1));
  const auto kind = static_cast<uint16_t>(duk_get_uint(script, 2));
  VariantStore store;
  const pqVariant arguments = store.Read(script, 3);
  if (arguments.type != pqvArray) throw std::runtime_error("the arguments must be an array");
  pqVariant result{};
  if (control.Invoke(dispId, kind, arguments.value.items, arguments.count, &result) < 0) {
    throw std::runtime_error(ToUtf8(control.GetErrorDescription()));
  }
  PushResult(script, result);
}

void Page::Alert(duk_context* script) {
  std::cout << duk_safe_to_string(script, 0) << std::endl;
  // Define returns the top of the stack, so without this the script would get its own argument
  // back.
  duk_push_undefined(script);
}

void Page::CloseFromScript(duk_context* script) {
  Close();
  duk_push_undefined(script);
}

// Counts no reference: the page's lifetime does not depend on the controls, which its destructor
// detaches.
pq::Status Page::QueryInterface(const pq::Guid& id, void** object) {
  const bool isPage = id == pq::IInterface::kId || id == IPageWindow::kId;
  *object = isPage ? static_cast<IPageWindow*>(this) : nullptr;
  return *object != nullptr ? pq::kOk : pq::kNoInterface;
}

// The control that asks has seen to it that there is a QApplication.
QWidget* Page::NewPlace() {
  if (!window_) {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle("Pressel");
    (new QHBoxLayout(window_.get()))->setSizeConstraint(QLayout::SetFixedSize);
  }
  auto* const place = new QWidget;
  window_->layout()->addWidget(place);
  return place;
}

pq::Status Page::Site::QueryInterface(const pq::Guid& id, void** object) {
  const bool isSite = id == pq::IInterface::kId || id == IClientSite::kId;
  *object = isSite ? static_cast<IClientSite*>(this) : nullptr;
  return *object != nullptr ? pq::kOk : pq::kNoInterface;
}

uintptr_t Page::Site::GetParentWindow() {
  if (!place_) place_ = page_.NewPlace();
  return place_->winId();
}

pq::Status Page::Site::QueryService(const pq::Guid& service, const pq::Guid& id, void** object) {
  *object = nullptr;
  return service == IPageWindow::kId ? page_.QueryInterface(id, object) : pq::kNoInterface;
}

// The script's exception ends here: the control learns of a failure only by kFailed, and the
// message is dropped.
pq::Status Page::ExecScript(const char16_t* code, const char16_t*) {
  try {
    Run(ToUtf8(code));
    return pq::kOk;
  } catch (const std::exception&) {
    return pq::kFailed;
  }
}

// The controls live on, because one of them is likely to be the caller.
pq::Status Page::Close() {
  // Set even when there is no window, so that whoever runs the page can tell that a script has
  // closed it.
  isClosed_ = true;
  if (window_) window_->close();
  return pq::kOk;
}

}  // namespace container
