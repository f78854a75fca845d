/*
 * Checks that the dialogue forms carry their values faithfully and that MakeForm refuses a badly
 * described form. For each form a Show function writes a set of values into the state and a Read
 * function takes them out again, and ExpectRoundTrip compares the two. Tests of single options
 * then look at the field ids themselves, which a round trip cannot vouch for.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "files/csv_form.h"
#include "link/trigger_form.h"
#include "model/waveform.h"
#include "synth/formula_form.h"
#include "synth/math_form.h"
#include "synth/process_forms.h"

namespace {

// Values unlike each form's first state go into the form and come back out
// the same; each group of options then has exactly the chosen one on.
template <typename Values>
void ExpectRoundTrip(Form form, const Values& values, Values (*read)(const Form&),
                     void (*show)(Form&, const Values&)) {
  // Without this, a Show function that does nothing would pass. The form is taken by value, so the
  // caller's copy stays as it was.
  ASSERT_FALSE(read(form) == values) << "the values are the form's first ones";
  show(form, values);
  EXPECT_TRUE(read(form) == values);
  for (int group = 0; group < static_cast<int>(form.description.groups.size()); ++group) {
    int on = 0;
    for (const FormField& field : form.description.fields) {
      if (field.kind == FieldKind::Option && field.group == group && form.state.On(field.id)) ++on;
    }
    // None on is allowed as well as one, since a trigger form showing TriggerNone has no option
    // on.
    EXPECT_LE(on, 1) << "group " << group;
  }
}

TEST(FormValues, TriggerForm) {
  ExpectRoundTrip(MakeTriggerSourceForm(), TriggerFormValues{TriggerKeypad, "2.500"}, ReadTriggerForm,
                  ShowTriggerForm);
  ExpectRoundTrip(MakeTriggerSourceForm(), TriggerFormValues{TriggerNone, ""}, ReadTriggerForm, ShowTriggerForm);
  Form form = MakeTriggerSourceForm();
  ShowTriggerForm(form, {TriggerNone, "1.0"});
  // TriggerNone has no option of its own, so showing it must leave the whole group off.
  EXPECT_EQ(OptionOn(form, 0), NoField) << "no choice for none";
}

TEST(FormValues, CsvForm) {
  ExpectRoundTrip(MakeCsvForm(), CsvFormValues{"2", "3", "16300", true, true, true}, ReadCsvForm, ShowCsvForm);
}

TEST(FormValues, MathForm) {
  ExpectRoundTrip(MakeMathForm(), MathFormValues{MathOperand::Exp, MathOperator::Multiply, true, "2.5", "10", "20"},
                  ReadMathForm, ShowMathForm);
  Form form = MakeMathForm();
  ShowMathForm(form, {MathOperand::Saw, MathOperator::Subtract, false, "1.0", "0", "8"});
  // A round trip also passes when Show and Read agree on the wrong item, so the option that is on
  // is checked by its id.
  EXPECT_EQ(OptionOn(form, MathOperandGroup), MathItemSaw);
  EXPECT_EQ(OptionOn(form, MathOperatorGroup), MathItemSubtract);
}

TEST(FormValues, FormulaForm) {
  ExpectRoundTrip(MakeFormulaForm(), FormulaFormValues{"64", "square(x)", "1.5", true, "4", "8"}, ReadFormulaForm,
                  ShowFormulaForm);
}

TEST(FormValues, ProcessForms) {
  ExpectRoundTrip(MakeResampleForm(), ResampleFormValues{"2000", false, false}, ReadResampleForm, ShowResampleForm);
  ExpectRoundTrip(MakeFilterForm(), FilterFormValues{FilterKind::BandPass, "100", "2000", "4", false}, ReadFilterForm,
                  ShowFilterForm);
  ExpectRoundTrip(MakeNoiseForm(), NoiseFormValues{NoiseKind::Uniform, "0.5", "42"}, ReadNoiseForm, ShowNoiseForm);
  Form filter = MakeFilterForm();
  // Checked by id for the same reason as the math options.
  ShowFilterForm(filter, {FilterKind::Smoothing, "10", "", "1", true});
  EXPECT_EQ(OptionOn(filter, FilterKindGroup), FilterItemSmoothing);
}

// Ids are the fields' names: two fields of one id, or a Tab order that
// leaves one out, is a form that cannot be built.
TEST(FormValues, AFormRefusesSharedIdsAndAnIncompleteTabOrder) {
  FormDescription shared;
  shared.fields = {ExitButtonField(1, "Okay", 'O', {}), ExitButtonField(1, "Cancel", 'C', {})};
  EXPECT_THROW(MakeForm(shared), std::logic_error);
  FormDescription partial;
  partial.fields = {ExitButtonField(1, "Okay", 'O', {}), ExitButtonField(2, "Cancel", 'C', {})};
  // Field 1 is missing from this order. The full order {2, 1} is then accepted and kept, although
  // the fields were described as 1, 2.
  partial.tabOrder = {2};
  EXPECT_THROW(MakeForm(partial), std::logic_error);
  partial.tabOrder = {2, 1};
  const Form form = MakeForm(partial);
  EXPECT_EQ(TabOrder(form.description), (std::vector<FieldId>{2, 1}));
  // An id the form does not have throws; it does not read as an option that is off.
  EXPECT_THROW(form.state.On(3), std::out_of_range);
}

}  // namespace
