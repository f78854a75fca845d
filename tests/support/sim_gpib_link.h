#pragma once

#include <gtest/gtest.h>

#include "link/gpib_cec.h"
#include "link/gpib_ni.h"
#include "support/sim_gpib_bench.h"

// Sets up the session's GPIB link to the fake library's bench, as the link
// settings form does on Okay: the NI device by its name, or the CEC card on
// the bench's board.
inline void OpenSimGpibLink(SimGpibBench& bench, LinkInterface route) {
  Session& session = *bench.test;
  session.link.settings.interface = route;
  if (route == NiGpib) {
    bench.test.toolkit.ExpectBox("Note:", "National card and\ndevice FG81X found");
    OpenNiDevice(session);
  } else {
    bench.test.toolkit.ExpectBox("Note:", "CEC GPIB card found!.");
    FindCecCard(session);
  }
  bench.test.toolkit.VerifyDone();
  EXPECT_EQ(session.link.settings.linkReady, 1);
}
