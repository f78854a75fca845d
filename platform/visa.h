#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared_library.h"

// The VISA types, status codes and attributes the program uses, declared
// here from the published VISA library interface (no vendor header).
using ViStatus = std::int32_t;
using ViSession = std::uint32_t;
using ViAttr = std::uint32_t;
using ViAttrState = std::uint64_t;  // 64 bits in the 64-bit library interface

inline constexpr ViStatus ViSuccess = 0;
inline constexpr ViStatus ViSuccessTermChar = 0x3FFF0005;
inline constexpr ViStatus ViSuccessMaxCount = 0x3FFF0006;
inline constexpr ViStatus ViErrorSystem = static_cast<ViStatus>(0xBFFF0000u);
inline constexpr ViStatus ViErrorResourceNotFound = static_cast<ViStatus>(0xBFFF0011u);
inline constexpr ViStatus ViErrorTimeout = static_cast<ViStatus>(0xBFFF0015u);
inline constexpr ViStatus ViErrorIo = static_cast<ViStatus>(0xBFFF003Eu);
inline constexpr ViStatus ViErrorNoListeners = static_cast<ViStatus>(0xBFFF005Fu);
inline constexpr ViStatus ViErrorNotSupported = static_cast<ViStatus>(0xBFFF0067u);
inline constexpr ViStatus ViErrorConnectionLost = static_cast<ViStatus>(0xBFFF00A6u);
// Negative codes are errors; zero and positive ones success (with a note).
inline bool ViFailed(ViStatus status) { return status < 0; }

inline constexpr ViAttr ViAttrSendEndEnable = 0x3FFF0016;
inline constexpr ViAttr ViAttrTermChar = 0x3FFF0018;
inline constexpr ViAttr ViAttrTimeout = 0x3FFF001A;
inline constexpr ViAttr ViAttrAsrlBaud = 0x3FFF0021;
inline constexpr ViAttr ViAttrAsrlDataBits = 0x3FFF0022;
inline constexpr ViAttr ViAttrAsrlParity = 0x3FFF0023;
inline constexpr ViAttr ViAttrAsrlStopBits = 0x3FFF0024;
inline constexpr ViAttr ViAttrAsrlFlowControl = 0x3FFF0025;
inline constexpr ViAttr ViAttrTermCharEnable = 0x3FFF0038;
inline constexpr ViAttr ViAttrAsrlEndIn = 0x3FFF00B3;
inline constexpr ViAttr ViAttrAsrlEndOut = 0x3FFF00B4;

inline constexpr ViAttrState ViAsrlParityNone = 0;
inline constexpr ViAttrState ViAsrlStopTwo = 20;
inline constexpr ViAttrState ViAsrlFlowRtsCts = 2;
inline constexpr ViAttrState ViAsrlEndNone = 0;
inline constexpr ViAttrState ViAsrlEndTermChar = 2;
// viGpibControlREN: send Go To Local to the device.
inline constexpr std::uint16_t ViGpibRenAddressGtl = 6;

// A VISA library loaded at run time. The calls keep their VISA names and
// arguments and return the library's status; without a library, or for a
// call it does not export, a call fails with ViErrorNotSupported, so the
// program runs on and reports that no VISA resource can be opened.
class Visa {
 public:
  Visa() = default;
  Visa(const Visa&) = delete;
  Visa& operator=(const Visa&) = delete;

  // Loads the library at path, or when path is empty the first of
  // DefaultLibraries() that loads. True when one was loaded.
  bool Load(const std::string& path);
  bool Loaded() const { return library_.IsOpen(); }
  const std::string& LibraryName() const { return library_.Name(); }
  // Why no library was loaded, in words (empty once one is).
  const std::string& LoadError() const { return loadError_; }
  static const std::vector<std::string>& DefaultLibraries();

  ViStatus viOpenDefaultRM(ViSession* resourceManager);
  ViStatus viOpen(ViSession resourceManager, const std::string& resource, std::uint32_t timeoutMilliseconds,
                  ViSession* session);
  ViStatus viSetAttribute(ViSession session, ViAttr attribute, ViAttrState value);
  ViStatus viWrite(ViSession session, const void* data, std::uint32_t count, std::uint32_t* written);
  ViStatus viRead(ViSession session, void* buffer, std::uint32_t count, std::uint32_t* got);
  ViStatus viGpibControlREN(ViSession session, std::uint16_t mode);
  ViStatus viClose(ViSession object);

  // The status as text: the library's own description (viStatusDesc)
  // where it has one, else the code in hex.
  std::string StatusText(ViSession object, ViStatus status);

 private:
  struct Entries {
    ViStatus (*viOpenDefaultRM)(ViSession*) = nullptr;
    ViStatus (*viOpen)(ViSession, const char*, std::uint32_t, std::uint32_t, ViSession*) = nullptr;
    ViStatus (*viSetAttribute)(ViSession, ViAttr, ViAttrState) = nullptr;
    ViStatus (*viWrite)(ViSession, const unsigned char*, std::uint32_t, std::uint32_t*) = nullptr;
    ViStatus (*viRead)(ViSession, unsigned char*, std::uint32_t, std::uint32_t*) = nullptr;
    ViStatus (*viGpibControlREN)(ViSession, std::uint16_t) = nullptr;
    ViStatus (*viClose)(ViSession) = nullptr;
    ViStatus (*viStatusDesc)(ViSession, ViStatus, char*) = nullptr;
  };
  void Release();

  SharedLibrary library_;
  Entries entries_;
  std::string loadError_ = "no VISA library loaded";
};
