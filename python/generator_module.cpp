// The generator link of the _zep extension: the link commands run without
// the GIL, so other threads go on while bytes go out.

#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <csignal>
#include <memory>

#include "cli/interrupts.h"
#include "python/generator.h"
#include "python/module_parts.h"

namespace py = pybind11;

namespace {

// A generator that close() lets go of.
class GeneratorHandle {
 public:
  explicit GeneratorHandle(const std::vector<std::pair<std::string, std::string>>& route) {
    std::vector<GivenSwitch> switches;
    for (const auto& [name, value] : route) switches.push_back({name, value});
    Unlocked([&] { generator_ = std::make_unique<Generator>(switches); });
  }

  Generator& Get() {
    if (!generator_) throw Refusal("the generator was closed");
    return *generator_;
  }
  void Close() { generator_.reset(); }

  // Runs the work without the GIL. SIGINT during it, which the work notes
  // to stop the proper way, and an exception of Python code called back,
  // are raised once the work is done.
  template <typename Work>
  static void Unlocked(Work work) {
    std::exception_ptr failure;
    {
      py::gil_scoped_release unlocked;
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
    }
    const bool interrupted = InterruptSignal() == SIGINT;
    ForgetInterrupts();
    if (pending_) {
      py::error_already_set error = std::move(*pending_);
      pending_.reset();
      throw error;
    }
    if (interrupted) {
      PyErr_SetNone(PyExc_KeyboardInterrupt);
      throw py::error_already_set();
    }
    if (failure) std::rethrow_exception(failure);
  }

  // Progress for a Python callable: called with the GIL; its exception, and
  // a signal Python's own handler took, stop the download as Ctrl-C does.
  // Once stopping, the bar that counts the padding is not passed on. The
  // callable is held by the caller while the download runs.
  static std::function<void(int)> Progress(const py::handle& callable) {
    return [callable](int percent) {
      if (InterruptSignal() != 0) return;
      py::gil_scoped_acquire locked;
      if (pending_) return;
      try {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (!callable.is_none()) callable(percent);
      } catch (py::error_already_set& error) {
        pending_ = std::move(error);
        std::raise(SIGINT);
      }
    };
  }

 private:
  std::unique_ptr<Generator> generator_;
  static inline std::optional<py::error_already_set> pending_;
};

}  // namespace

void BindGenerator(py::module_& m) {
  static py::exception<LinkFailure> linkError(m, "LinkError", PyExc_RuntimeError);
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const LinkFailure& failure) {
      py::object error = py::reinterpret_borrow<py::object>(linkError.ptr())(failure.what());
      error.attr("trace") = py::cast(failure.trace);
      PyErr_SetObject(linkError.ptr(), error.ptr());
    }
  });
  linkError.doc() =
      "A command on the generator link failed: the editor's messages, one a line, and in trace the route's "
      "trace lines of the command.";

  py::class_<GeneratorHandle>(m, "_Generator")
      .def(py::init<const std::vector<std::pair<std::string, std::string>>&>())
      .def("close", &GeneratorHandle::Close)
      .def("identify",
           [](GeneratorHandle& g) {
             std::string identity;
             GeneratorHandle::Unlocked([&] { identity = g.Get().Identify(); });
             return identity;
           })
      .def(
          "send",
          [](GeneratorHandle& g, const py::object& waveform, const py::object& progress) {
            const Waveform held = WaveformOf(waveform);
            const std::function<void(int)> percent = GeneratorHandle::Progress(progress);
            GeneratorHandle::Unlocked([&] { g.Get().Send(held, percent); });
          },
          py::arg("waveform"), py::arg("progress") = py::none())
      .def(
          "trigger",
          [](GeneratorHandle& g, const std::string& source, const py::object& rate, int fire) {
            std::optional<std::string> text;
            if (!rate.is_none()) text = std::string(py::str(rate));
            GeneratorHandle::Unlocked([&] { g.Get().Trigger(source, text, fire); });
          },
          py::arg("source"), py::arg("rate") = py::none(), py::arg("fire") = 0)
      .def("local", [](GeneratorHandle& g) { GeneratorHandle::Unlocked([&] { g.Get().Local(); }); })
      .def(
          "send_commands",
          [](GeneratorHandle& g, const std::string& path) {
            GeneratorHandle::Unlocked([&] { g.Get().SendCommands(path); });
          },
          py::arg("path"));
  m.def(
      "_route",
      [](const std::string& resource) {
        std::vector<std::pair<std::string, std::string>> route;
        for (const GivenSwitch& given : RouteSwitches(resource)) route.emplace_back(given.name, given.value);
        return route;
      },
      py::arg("resource"));
}
