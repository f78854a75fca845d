#include "files/csv_commands.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/file_rows.h"
#include "model/history.h"
#include "files/csv_form.h"
#include "platform/image_encoder.h"
#include "support/file_fixture.h"

// The editor's File / Import CSV, Export CSV and Export Image.

namespace {

const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);

// Draws nothing but says which format was asked for.
class NamingEncoder : public ImageEncoder {
 public:
  std::string Encode(ImageFormat format, const PlotControl&) override { return format == ImageFormat::Svg ? "<svg/>" : "PNG"; }
};

class CsvCommands : public ::testing::Test {
 protected:
  void SetUp() override { s.files.currentDirectory = dir.Path(); }

  // Picks the file and answers the form with these texts (time column,
  // volts column, points) and the decimal comma.
  void Import(const std::string& name, const std::vector<std::string>& texts = {"", "", ""}, bool comma = false) {
    s.toolkit.ExpectPromptKept(kPatternPrompt, dir / "*.csv")
        .ExpectPicker(dir / "*.csv", [name](const std::vector<std::string>& names, int&, int& selected) {
          selected = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
          return PickerExit::Okay;
        })
        .ExpectForm(FormId::ImportCsv, [texts, comma](Form& form) {
          for (int i = 0; i < 3; ++i) form.state.SetText(i, texts[static_cast<std::size_t>(i)]);
          if (form.state.On(CsvItemDecimalComma) != comma) ChooseOption(form, CsvItemDecimalComma);
          return static_cast<int>(CsvItemOkay);
        });
  }

  TempDir dir;
  FileSession s;
};

TEST_F(CsvCommands, ImportMakesTheWaveformWithTheCapturesFrequency) {
  WriteText(dir / "scope.csv", ReadText(ZEP_SOURCE_DIR "/tests/fixtures/csv/semicolon_decimal_comma.csv"));
  Import("scope.csv", {"", "", "19"}, true);
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  const Waveform& w = s.waveform();
  ASSERT_EQ(w.pointCount(), 19);
  EXPECT_FLOAT_EQ(w.points()[0], -1.25f);
  EXPECT_FLOAT_EQ(w.points()[1], -1.0f);  // halfway between the first two rows
  EXPECT_FLOAT_EQ(w.points()[18], 3.25f);
  EXPECT_NEAR(w.sampleRate, 4000.0f, 0.01f);
  EXPECT_FLOAT_EQ(w.amplitudeVpp(), 4.5f);
  EXPECT_EQ(w.fileName, "scope.wav");
  EXPECT_TRUE(s->window.traceDrawn);
}

TEST_F(CsvCommands, ARefusedCaptureNamesTheFileAndLeavesTheWaveform) {
  InstallWaveform(*s, {0, 1, 2, 3, 4, 3, 2, 1}, 4.0f);
  std::string fast;
  for (int i = 0; i < 2500; ++i) fast += std::to_string(i) + "e-9,0.5\n";
  WriteText(dir / "fast.csv", fast);
  Import("fast.csv");
  s.toolkit.ExpectBox(BoxOf(BoxId::CsvTooManyPoints,
                            {"fast.csv", "the sampling frequency would be 1000000000 Hz, above 40 MHz", "100"}));
  WriteText(dir / "bad.csv", "0.5\n0x20\n");
  Import("bad.csv", {"", "", ""});
  s.toolkit.ExpectBox(
      BoxOf(BoxId::FileRefused, {"bad.csv", "line 2: '0x20' is hexadecimal; only decimal numbers are read"}));
  Import("bad.csv", {"0", "", ""});
  s.toolkit.ExpectBox(BoxId::IntegerOutOfRange);
  s.toolkit.ExpectForm(FormId::ImportCsv, [](Form&) { return static_cast<int>(CsvItemCancel); });
  for (int run = 0; run < 3; ++run) ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(s.waveform().pointCount(), 8);
  EXPECT_EQ(s.waveform().points()[4], 4.0f);
}

// The editor reads a capture as zep-cli does: a UTF-16 file with lines
// ended by CR alone, and a refusal that names the line of an empty field.
TEST_F(CsvCommands, ImportReadsUtf16AndRefusesAnEmptyFieldByLine) {
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("t,v\r0,1\r1,2\r2,3\r3,4\r4,3\r5,2\r6,1\r7,0\r")) utf16 += std::string{c, '\0'};
  WriteText(dir / "wide.csv", utf16);
  Import("wide.csv");
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  ASSERT_EQ(s.waveform().pointCount(), 8);
  EXPECT_EQ(s.waveform().points()[3], 4.0f);
  EXPECT_FLOAT_EQ(s.waveform().sampleRate, 1.0f);

  WriteText(dir / "gap.csv", "t,v\n0,1\n1,2\n2,\n3,4\n4,3\n5,2\n6,1\n7,0\n");
  Import("gap.csv");
  s.toolkit.ExpectBox(BoxOf(BoxId::FileRefused, {"gap.csv", "line 4: column 2 is empty"}));
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(s.waveform().points()[3], 4.0f);
}

TEST_F(CsvCommands, ExportWritesWhatImportReadsBack) {
  InstallWaveform(*s, {0, 1, 2, 3, 4, 3, 2, -1.5f}, 5.5f);
  s.waveform().sampleRate = 1e6f;
  s.waveform().fileName = "ramp.wav";
  s.toolkit.ExpectPromptKept(PromptId::CsvPath, dir / "ramp.csv");
  ExportCsvFile(*s);
  EXPECT_EQ(ReadText(dir / "ramp.csv").substr(0, 33), "time,volts\n0,0.0000\n1e-06,1.0000\n");
  s.toolkit.ExpectPrompt(PromptId::CsvPath, dir / "ramp.csv")
      .ExpectConfirm(BoxId::OverwriteFile, 0);
  ExportCsvFile(*s);
  s.waveform().ChangePoints([](std::span<float> points) { points[7] = 0.0f; }, NominalAmplitude::Kept);
  Import("ramp.csv");
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_FLOAT_EQ(s.waveform().points()[7], -1.5f);
  EXPECT_FLOAT_EQ(s.waveform().sampleRate, 1e6f);
}

TEST_F(CsvCommands, ExportImageWritesTheFormatTheNameAsksFor) {
  InstallWaveform(*s, {0, 1, 2, 3, 4, 3, 2, 1}, 4.0f);
  s.toolkit.ExpectBox(BoxId::NoImageHere);
  ExportPlotImage(*s);
  NamingEncoder encoder;
  s->images = &encoder;
  s.toolkit.ExpectPrompt(PromptId::ImagePath, dir / "plot.SVG");
  ExportPlotImage(*s);
  s.toolkit.ExpectPromptKept(PromptId::ImagePath, dir / "new.png");
  ExportPlotImage(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(ReadText(dir / "plot.SVG"), "<svg/>");
  EXPECT_EQ(ReadText(dir / "new.png"), "PNG");
}

TEST_F(CsvCommands, ACaptureBeyondFiveVoltsIsResampledBandLimitedAndFitted) {
  // 20000 rows of a 6 V sine of 7 periods, one value a row.
  std::string rows;
  for (int i = 0; i < 20000; ++i) rows += std::to_string(6.0 * std::sin(2.0 * 3.14159265358979 * 7.0 * i / 19999.0)) + "\n";
  WriteText(dir / "big.csv", rows);
  InstallWaveform(*s, {0, 1, 2, 3, 4, 3, 2, 1}, 4.0f);
  const WaveformSnapshot before = TakeSnapshot(s.waveform(), s->window);
  s.toolkit.ExpectPromptKept(kPatternPrompt, dir / "*.csv")
      .ExpectPicker(dir / "*.csv", [](const std::vector<std::string>& names, int&, int& selected) {
        selected = static_cast<int>(std::find(names.begin(), names.end(), "big.csv") - names.begin());
        return PickerExit::Okay;
      })
      .ExpectForm(FormId::ImportCsv, [](Form& form) {
        form.state.SetText(CsvItemPoints, "16300");
        ChooseOption(form, CsvItemBandLimited);
        return static_cast<int>(CsvItemOkay);
      })
      .ExpectBox(BoxOf(BoxId::FileRefused, {"big.csv", "line 449: 5.000471 V is outside -5 .. 5 V"}));
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(TakeSnapshot(s.waveform(), s->window), before) << "refused: the waveform as it was";

  s.toolkit.ExpectPromptKept(kPatternPrompt, dir / "*.csv")
      .ExpectPicker(dir / "*.csv", [](const std::vector<std::string>& names, int&, int& selected) {
        selected = static_cast<int>(std::find(names.begin(), names.end(), "big.csv") - names.begin());
        return PickerExit::Okay;
      })
      .ExpectForm(FormId::ImportCsv, [](Form& form) {
        EXPECT_TRUE(form.state.On(CsvItemBandLimited)) << "the form keeps its options";
        ChooseOption(form, CsvItemFit);
        return static_cast<int>(CsvItemOkay);
      });
  ImportCsvFile(*s);
  s.toolkit.VerifyDone();
  const Waveform& w = s.waveform();
  ASSERT_EQ(w.pointCount(), 16300);
  EXPECT_NEAR(w.maxVolts(), 5.0f, 1e-4f);
  EXPECT_NEAR(w.minVolts(), -5.0f, 2e-3f);
  // The sinc converter's points follow the sine over the same span.
  for (int j = 100; j < 16200; j += 401) {
    EXPECT_NEAR(w.points()[j], 5.0 * std::sin(2.0 * 3.14159265358979 * 7.0 * j / 16299.0), 2e-3) << j;
  }
}

}  // namespace
