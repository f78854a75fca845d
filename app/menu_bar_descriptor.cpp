/*
 * Builds the whole menu bar from one nested literal, each entry carrying its text, hot key,
 * pull-down flag and items.
 */
#include "app/menu_bar_descriptor.h"

MenuBar MakeMenuBarDescriptor() {
  MenuBar bar;
  // Position is identity here: an entry's place must equal its MenuIndex value, and Undo and Redo
  // must stay at places 5 and 6 of Edit to agree with UndoItem and RedoItem. Trigger has no
  // pull-down, hence its false flag and empty item list.
  bar.entries = {
      {" File", 'F', true, MenuEnabled,
       {{" New ", 'N'}, {" Open ", 'O'}, {" Save ", 'S'}, {" Quit ", 'Q'}}},
      {" Edit", 'E', true, MenuEnabled,
       {{" Clear ", 'C'},
        {" Set(x1,x2) to DC", 'S'},
        {" Redraw ", 'R'},
        {" Mirror ", 'M'},
        {" Amplitude ", 'A'},
        {" Undo ", 'U', MenuEnabled, "Ctrl+Z"},
        {" Redo ", 'D', MenuEnabled, "Ctrl+Y"}}},
      {" Waveforms", 'W', true, MenuEnabled,
       {{" Sine ", 'S'},
        {" SQuare ", 'Q'},
        {" SaW ", 'W'},
        {" Triangle ", 'T'},
        {" Exponential ", 'E'},
        {" Damped Sine ", 'D'},
        {" Pulse ", 'P'},
        {" Math ", 'M'}}},
      {" Send Data", 'D', true, MenuEnabled, {{" Waveform ", 'W'}, {" ASCII File ", 'A'}}},
      {" Set FG81X", 'S', true, MenuEnabled,
       {{" Sampling Frequency ", 'S'}, {" RS232/GPIB ", 'R'}, {" Enable Local ", 'E'}}},
      {" Trigger", 'T', false, MenuEnabled, {}},
      {" Zoom", 'Z', true, MenuEnabled,
       {{" Zoom x1,x2 ", 'Z'},
        {" Zoom In ", 'I'},
        {" Zoom Out ", 'O'},
        {" Pan/Zoom Right ", 'R'},
        {" Pan/Zoom Left ", 'L'},
        {" Full View ", 'F'}}},
      {" Other", 'O', true, MenuEnabled, {{" KVL/ZEP Info", 'I'}, {" EMS Info", 'M'}, {" Notes", 'N'}}},
  };
  return bar;
}
