// The COM base the stand-in's objects share.
#include "platform/com.h"
#include "platform/ddraw.h"

#include <gtest/gtest.h>

namespace {

// CPlain adds nothing, so everything it answers comes from ComObject<IUnknown>.
struct CPlain final : ComObject<IUnknown> {};

TEST(ComObject, EveryObjectAnswersIUnknownWithItself) {
  CPlain* const plain = new CPlain();
  void* found = nullptr;
  EXPECT_EQ(plain->QueryInterface(IID_IUnknown, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(plain));
  // A new object starts with one reference: the successful query raised it to 2, and this AddRef
  // raises it to 3.
  EXPECT_EQ(plain->AddRef(), 3u); // the query added one
  // A failed query also clears the out pointer, and a null out pointer is refused with E_POINTER.
  EXPECT_EQ(plain->QueryInterface(IID_IStream, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(plain->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(plain->Release(), 2u);
  EXPECT_EQ(plain->Release(), 1u);
  EXPECT_EQ(plain->Release(), 0u);

  LPVOID object = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
  IDirectDraw7* const ddraw = static_cast<IDirectDraw7*>(object);
  // The DirectDraw object also answers IUnknown with its own pointer. Two releases take it from 2
  // to 0, so it was created holding one reference.
  EXPECT_EQ(ddraw->QueryInterface(IID_IUnknown, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(ddraw));
  EXPECT_EQ(ddraw->Release(), 1u);
  EXPECT_EQ(ddraw->Release(), 0u);
}

} // namespace
