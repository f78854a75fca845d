// The _zep extension: the editor's engine for Python, as zep-cli runs it.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <memory>

#include "core/text_format.h"
#include "python/engine.h"
#include "python/module_parts.h"

namespace py = pybind11;

namespace {

// A waveform held for Python. Its points stay where they are while edits
// keep their number, so a view of them follows the edits.
class PyWaveform {
 public:
  explicit PyWaveform(Waveform waveform) : held_(std::make_shared<Waveform>(std::move(waveform))) {}

  const Waveform& Get() const { return *held_; }
  void Replace(Waveform next) {
    if (next.pointCount() == held_->pointCount()) {
      // Copy assignment reuses the held points' memory, of the same size.
      *held_ = next;
    } else {
      held_ = std::make_shared<Waveform>(std::move(next));
    }
  }

  // The points as a read-only float32 array over the waveform's own memory.
  py::array Points() const {
    auto keep = new std::shared_ptr<Waveform>(held_);
    py::capsule owner(keep, [](void* p) { delete static_cast<std::shared_ptr<Waveform>*>(p); });
    py::array_t<float> view({static_cast<py::ssize_t>(held_->points().size())}, {sizeof(float)},
                            held_->points().data(), owner);
    py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return view;
  }

  void SetPoints(const py::handle& values);

 private:
  std::shared_ptr<Waveform> held_;
};

// How a number is typed into the editor's field: as Python writes it.
Typed TypedOf(const char* name, const py::handle& value) { return {name, py::str(value)}; }

void PyWaveform::SetPoints(const py::handle& values) {
  py::array given = py::array::ensure(values);
  if (!given) throw Refusal("points: not an array of numbers");
  const char kind = given.dtype().kind();
  if (kind != 'f' && kind != 'i' && kind != 'u') {
    throw Refusal("points: numbers are needed, not " + std::string(py::str(given.dtype())));
  }
  if (given.ndim() != 1) throw Refusal(Format("points: one row of numbers is needed, not %d dimensions",
                                              static_cast<int>(given.ndim())));
  // Any strides; the values are read as float32, as the file holds them.
  const auto converted = py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(given);
  Replace(WithPoints(Get(), converted.data(), static_cast<std::size_t>(converted.size())));
}

// Runs an edit of zep-cli's editing switches on the waveform; returns it.
py::object Edited(py::object self, const std::string& name, const std::string& value, const std::string& source) {
  PyWaveform& waveform = self.cast<PyWaveform&>();
  Waveform next = waveform.Get();
  Edit(next, name, value, source);
  waveform.Replace(std::move(next));
  return self;
}

std::string Text(const py::handle& value) { return py::str(value); }

// "name(a, b)" for messages.
std::string Call(const std::string& name, const std::vector<std::string>& arguments) {
  std::string text = name + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i) text += (i == 0 ? "" : ", ") + arguments[i];
  return text + ")";
}

PyWaveform Shape3(Shape shape, const py::handle& points, const py::handle& periods, const py::handle& vpp) {
  return PyWaveform(MakeShape(shape, {TypedOf("points", points), TypedOf("periods", periods), TypedOf("vpp", vpp)}));
}

}  // namespace

const Waveform& WaveformOf(const py::handle& waveform) { return waveform.cast<const PyWaveform&>().Get(); }

PYBIND11_MODULE(_zep, m) {
  m.doc() = "The editor's engine: its shapes, edits, files and generator links.";
  ThrowRefusals();
  static py::exception<Refusal> refused(m, "Refused", PyExc_ValueError);
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const Refusal& refusal) {
      refused(refusal.what());
    }
  });

  py::class_<PyWaveform>(m, "Waveform", "A waveform of 8 to 16300 points and the generator settings it carries.")
      .def_property("points", &PyWaveform::Points, &PyWaveform::SetPoints,
                    "The volts, a read-only float32 array over the waveform's own memory. Assigning an array "
                    "of 8 to 16300 real numbers checks it as File / Open checks a file and keeps the values "
                    "as the file holds them (to 0.1 mV); anything the editor would refuse raises Refused.")
      .def_property(
          "rate", [](const PyWaveform& w) { return static_cast<double>(w.Get().sampleRate); },
          [](py::object self, const py::handle& hz) { Edited(self, "rate", Text(hz), "rate=" + Text(hz)); },
          "The sampling frequency in Hz, 0.001 .. 40000000 (Set FG81X / Sampling Frequency).")
      .def_property_readonly(
          "trigger_source", [](const PyWaveform& w) { return static_cast<int>(w.Get().triggerSource); },
          "The trigger source the waveform file carries (0 line .. 6 none).")
      .def_property_readonly(
          "trigger_rate", [](const PyWaveform& w) { return w.Get().triggerRate; },
          "The internal trigger rate in Hz the waveform file carries.")
      .def_property_readonly(
          "vpp", [](const PyWaveform& w) { return static_cast<double>(w.Get().amplitudeVpp()); },
          "The peak-to-peak amplitude in volts (0 for a DC waveform).")
      .def_property_readonly(
          "name", [](const PyWaveform& w) { return w.Get().fileName; }, "The file name the editor shows.")
      .def("__len__", [](const PyWaveform& w) { return w.Get().points().size(); })
      .def("__repr__",
           [](const PyWaveform& w) {
             const Waveform& held = w.Get();
             return Format("<zep.Waveform %d points, %.10g Hz, %.4f Vpp>", held.pointCount(),
                           static_cast<double>(held.sampleRate), static_cast<double>(held.amplitudeVpp()));
           })
      .def(
          "set_dc",
          [](py::object self, const py::handle& start, const py::handle& length, const py::handle& level) {
            return Edited(self, "dc", Text(start) + ":" + Text(length) + ":" + Text(level),
                          Call("set_dc", {Text(start), Text(length), Text(level)}));
          },
          py::arg("start"), py::arg("length"), py::arg("level"),
          "Sets length points from start to level volts (Edit / Set(x1,x2) to DC); returns the waveform.")
      .def(
          "mirror", [](py::object self) { return Edited(self, "mirror", "", "mirror()"); },
          "Negates every point (Edit / Mirror); returns the waveform.")
      .def(
          "amplitude",
          [](py::object self, const py::handle& vpp) {
            return Edited(self, "amplitude", Text(vpp), Call("amplitude", {Text(vpp)}));
          },
          py::arg("vpp"), "Rescales to vpp volts peak to peak (Edit / Amplitude); returns the waveform.")
      .def(
          "math",
          [](py::object self, const std::string& op, const std::string& operand, const py::handle& amplitude,
             const py::object& start, const py::object& length, bool mirror, const py::object& b) {
            std::string value = op + ":" + operand + ":" + Text(amplitude);
            if (!start.is_none() || !length.is_none()) value += ":" + (start.is_none() ? "0" : Text(start));
            if (!length.is_none()) value += ":" + Text(length);
            if (mirror) value += ":mirror";
            if (!b.is_none()) value += ":b=" + Text(b);
            return Edited(self, "math", value, "math(" + value + ")");
          },
          py::arg("op"), py::arg("operand"), py::arg("amplitude"), py::arg("start") = py::none(),
          py::arg("length") = py::none(), py::arg("mirror") = false, py::arg("b") = py::none(),
          "Waveform Math: op 'add', 'sub' or 'mul' with the operand 'constant', 'sine', 'square', 'saw', "
          "'triangle' or 'exp' (its b given) of amplitude volts, over length points from start (default: "
          "the whole waveform); mirror negates the waveform first. Returns the waveform.")
      .def(
          "formula",
          [](py::object self, const std::string& expression, const py::object& start, const py::object& length) {
            std::string value = expression;
            if (!start.is_none() || !length.is_none()) value += ":" + (start.is_none() ? "0" : Text(start));
            if (!length.is_none()) value += ":" + Text(length);
            return Edited(self, "formula", value, "formula(" + value + ")");
          },
          py::arg("expr"), py::arg("start") = py::none(), py::arg("length") = py::none(),
          "Waveforms / Formula as computed over length points from start (default: the whole waveform); "
          "the expression sees x = i/n, i, n, t = i/rate and v, the point's volts. Returns the waveform.")
      .def(
          "resample",
          [](py::object self, const py::handle& points, bool keepRate, const py::object& periodic) {
            std::string value = Text(points) + (keepRate ? ":keep-rate" : ":keep-duration");
            if (!periodic.is_none()) value += periodic.cast<bool>() ? ":periodic" : ":one-shot";
            return Edited(self, "resample", value, "resample(" + value + ")");
          },
          py::arg("points"), py::kw_only(), py::arg("keep_rate") = false, py::arg("periodic") = py::none(),
          "Process / Resample to points points, band-limited, keeping the duration (the sampling frequency "
          "follows) or with keep_rate the sampling frequency; periodic by the DFT or one-shot (default: as "
          "the form proposes). Returns the waveform.")
      .def(
          "filter",
          [](py::object self, const std::string& kind, const py::handle& corner, const py::object& order,
             const py::object& periodic) {
            std::string value = kind + ":" + Text(corner);
            if (!order.is_none()) value += ":" + Text(order);
            if (!periodic.is_none()) value += periodic.cast<bool>() ? ":periodic" : ":one-shot";
            return Edited(self, "filter", value, "filter(" + value + ")");
          },
          py::arg("kind"), py::arg("corner"), py::arg("order") = py::none(), py::kw_only(),
          py::arg("periodic") = py::none(),
          "Process / Filter: kind 'lowpass', 'highpass', 'bandpass' (corner 'LOW-HIGH') or 'smooth'; corner "
          "in Hz ('10k' and '2.5M' allowed); order 1 .. 8 (smooth: passes). Returns the waveform.")
      .def(
          "add_noise",
          [](py::object self, const std::string& kind, const py::handle& rms, const py::object& seed) {
            std::string value = kind + ":" + Text(rms);
            if (!seed.is_none()) value += ":" + Text(seed);
            return Edited(self, "noise", value, "add_noise(" + value + ")");
          },
          py::arg("kind"), py::arg("rms"), py::arg("seed") = py::none(),
          "Process / Add Noise: 'gauss' or 'uniform' of rms volts, from seed (default 1). Returns the waveform.")
      .def(
          "repeat",
          [](py::object self, const py::handle& times) {
            return Edited(self, "repeat", Text(times), Call("repeat", {Text(times)}));
          },
          py::arg("times"), "Process / Repeat: the waveform times times over. Returns the waveform.")
      .def(
          "insert",
          [](py::object self, const std::filesystem::path& path, const py::object& point) {
            std::string value = path.string();
            if (!point.is_none()) value += ":" + Text(point);
            return Edited(self, "insert", value, "insert(" + value + ")");
          },
          py::arg("path"), py::arg("point") = py::none(),
          "Process / Insert File: the points of the waveform file before point (default: after the last). "
          "Returns the waveform.")
      .def(
          "normalise", [](py::object self) { return Edited(self, "normalise", "", "normalise()"); },
          "Process / Normalise: the largest magnitude to 5 V. Returns the waveform.")
      .def(
          "remove_dc", [](py::object self) { return Edited(self, "remove-dc", "", "remove_dc()"); },
          "Process / Remove DC: less the mean. Returns the waveform.")
      .def(
          "invert", [](py::object self) { return Edited(self, "invert", "", "invert()"); },
          "Process / Invert: upside down within its own range. Returns the waveform.")
      .def(
          "save", [](const PyWaveform& w, const std::filesystem::path& path) { Save(w.Get(), path); }, py::arg("path"),
          "File / Save: writes the waveform file, replacing an existing one whole or not at all.")
      .def(
          "export_csv", [](const PyWaveform& w, const std::filesystem::path& path) { ExportCsvFile(w.Get(), path); },
          py::arg("path"), "Writes \"time,volts\" and a line a point, as zep-cli export does.");

  const char* shapeDoc =
      "A new waveform of points points (8 .. 16300), periods periods (1 .. points/4) and vpp volts peak to "
      "peak (0.01 .. 10), as the Waveforms menu makes it.";
  for (const auto& [name, shape] : {std::pair{"sine", Shape::Sine}, std::pair{"square", Shape::Square},
                                    std::pair{"saw", Shape::Saw}, std::pair{"triangle", Shape::Triangle}}) {
    m.def(
        name,
        [shape](const py::handle& points, const py::handle& periods, const py::handle& vpp) {
          return Shape3(shape, points, periods, vpp);
        },
        py::arg("points"), py::arg("periods"), py::arg("vpp"), shapeDoc);
  }
  m.def(
      "exponential",
      [](const py::handle& points, const py::handle& vpp, const py::handle& b) {
        return PyWaveform(MakeShape(Shape::Exponential,
                                    {TypedOf("points", points), TypedOf("vpp", vpp), TypedOf("b", b)}));
      },
      py::arg("points"), py::arg("vpp"), py::arg("b"), "A new exponential exp(bt), b -50 .. 50, of vpp volts.");
  m.def(
      "damped_sine",
      [](const py::handle& points, const py::handle& periods, const py::handle& vpp, const py::handle& b) {
        return PyWaveform(MakeShape(Shape::DampedSine, {TypedOf("points", points), TypedOf("periods", periods),
                                                        TypedOf("vpp", vpp), TypedOf("b", b)}));
      },
      py::arg("points"), py::arg("periods"), py::arg("vpp"), py::arg("b"),
      "A new sine of periods periods damped by exp(bt), b -50 .. 50, of vpp volts.");
  m.def(
      "pulse_train",
      [](const py::handle& points, const py::handle& vpp, const std::vector<py::object>& transitions) {
        std::vector<Typed> locations;
        for (const py::object& location : transitions) locations.push_back(TypedOf("transitions", location));
        return PyWaveform(MakePulseTrain(TypedOf("points", points), TypedOf("vpp", vpp), locations));
      },
      py::arg("points"), py::arg("vpp"), py::arg("transitions"),
      "A new pulse train of vpp volts whose level changes at each of the transitions (at least 2 points).");
  m.def(
      "formula",
      [](const std::string& expression, const py::handle& points, const py::object& vpp) {
        std::optional<Typed> scaled;
        if (!vpp.is_none()) scaled = TypedOf("vpp", vpp);
        return PyWaveform(MakeFormula(expression, TypedOf("points", points), scaled));
      },
      py::arg("expr"), py::arg("points"), py::arg("vpp") = py::none(),
      "A new waveform of the formula's volts at each point (x = i/n, i, n, t = i/rate; pi, e; the usual "
      "functions; square(u) saw(u) tri(u) pulse(u, duty) of period 1): scaled to vpp volts, or as "
      "computed (-5 .. 5 V) without it.");
  m.def(
      "load", [](const std::filesystem::path& path) { return PyWaveform(Load(path)); }, py::arg("path"),
      "File / Open of a waveform file.");
  m.def(
      "import_csv",
      [](const std::filesystem::path& path, const py::object& points, int timeColumn, int valueColumn, bool decimalComma,
         bool clip) {
        CsvImport options;
        if (!points.is_none()) options.points = TypedOf("points", points);
        options.timeColumn = timeColumn;
        options.valueColumn = valueColumn;
        options.decimalComma = decimalComma;
        options.clip = clip;
        return PyWaveform(ImportCsvFile(path, options));
      },
      py::arg("path"), py::kw_only(), py::arg("points") = py::none(), py::arg("time_column") = 0,
      py::arg("value_column") = 0, py::arg("decimal_comma") = false, py::arg("clip") = false,
      "A waveform of comma-separated values (one a line, or a scope's times and volts), as zep-cli import "
      "reads them: columns from 1 (0: chosen from the data), resampled to points when given, values "
      "beyond -5 .. 5 V clipped with clip or else refused.");
  BindGenerator(m);
}
