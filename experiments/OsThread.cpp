#include "OsThread.h"

#include "PriorytetWatku.h"

#include <exception>
#include <system_error>

namespace {
void Check(int error, const char* what) {
  if (error != 0) throw std::system_error(error, std::generic_category(), what);
}

struct Attributes {
  pthread_attr_t attr;
  Attributes() { Check(pthread_attr_init(&attr), "pthread_attr_init"); }
  ~Attributes() { pthread_attr_destroy(&attr); }
};
}  // namespace

OsThread::OsThread(std::function<void()> body, std::size_t minimumStack) : body_(std::move(body)) {
  Attributes attributes;
  std::size_t stack = 0;
  Check(pthread_attr_getstacksize(&attributes.attr, &stack), "pthread_attr_getstacksize");
  if (stack < minimumStack)
    Check(pthread_attr_setstacksize(&attributes.attr, minimumStack), "pthread_attr_setstacksize");
  Check(pthread_create(&handle_, &attributes.attr, &OsThread::run, this), "pthread_create");
  joinable_ = true;
}

OsThread::~OsThread() {
  if (joinable_) std::terminate();
}

void OsThread::join() {
  if (!joinable_) throw std::system_error(std::make_error_code(std::errc::invalid_argument), "OsThread::join");
  Check(pthread_join(handle_, nullptr), "pthread_join");
  joinable_ = false;
}

void* OsThread::run(void* self) noexcept {
  // The priority menu raises the main thread only; a thread it creates would inherit the raise.
  UstawPriorytetWatku(PriorytetNormalny);
  // An exception leaving the body ends the program, as it would from a std::thread.
  static_cast<OsThread*>(self)->body_();
  return nullptr;
}
