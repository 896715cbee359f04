#include "update/PageUrl.h"

#include <gtest/gtest.h>

#include "base/Utf.h"

namespace velmora {

TEST(PageUrl, Verdicts) {
  using V = TPageUrlVerdict;
  struct Case {
    const char16_t* Url;
    V Verdict;
  } cases[] = {
      // As found: a loopback "host" that is the user name of another host.
      {u"http://127.0.0.1:x@203.0.113.7/", V::UserInformation},
      {u"https://user:secret@velmora.example/", V::UserInformation},
      {u"http://evil@localhost/", V::UserInformation},
      {u"http://127.0.0.1/@203.0.113.7/", V::UserInformation},
      {u"https://velmora.example/v/", V::Accepted},
      {u"https://velmora.example:8443/a/b-c_d~e/", V::Accepted},
      {u"https://[2001:db8::1]:443/v/", V::Accepted},
      {u"https://192.0.2.1/%7Ev/", V::Accepted},
      {u"http://127.0.0.1:8080/v/", V::Accepted},
      {u"http://localhost/", V::Accepted},
      {u"http://[::1]:9/", V::Accepted},
      {u"http://example.com/", V::PlainHttpElsewhere},
      {u"http://127.0.0.1.evil.example/", V::PlainHttpElsewhere},
      {u"http://localhost.evil.example:80/", V::PlainHttpElsewhere},
      {u"http://127.0.0.2/", V::PlainHttpElsewhere},
      {u"http://[::2]/", V::PlainHttpElsewhere},
      {u"https://x.example", V::Malformed},
      {u"https://x.example/v", V::Malformed},
      {u"ftp://127.0.0.1/", V::Malformed},
      {u"HTTP://127.0.0.1/", V::Malformed},
      {u"https:///", V::Malformed},
      {u"https://:443/", V::Malformed},
      {u"http://127.0.0.1:/", V::Malformed},
      {u"http://127.0.0.1:0/", V::Malformed},
      {u"http://127.0.0.1:65536/", V::Malformed},
      {u"http://127.0.0.1:80:80/", V::Malformed},
      {u"http://[::1/", V::Malformed},
      {u"http://[::1]x/", V::Malformed},
      {u"http://127.0.0.1\\.evil.example/", V::Malformed},
      {u"http://127.0.0.1#.evil.example/", V::Malformed},
      {u"http://127.0.0.1/?x=/", V::Malformed},
      {u"https://velmora.example/a b/", V::Malformed},
      {u"https://velmora.example/a\tb/", V::Malformed},
      {u"https://velmora.example/%zz/", V::Malformed},
      {u"https://велмора.example/", V::Malformed},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePageUrl(c.Url), c.Verdict) << Utf16ToUtf8(c.Url);
}

TEST(PageUrl, PartsOfAnAcceptedAddress) {
  TPageUrl parts;
  ASSERT_EQ(ParsePageUrl(u"http://[::1]:8080/velmora/", &parts), TPageUrlVerdict::Accepted);
  EXPECT_EQ(parts.Scheme, u"http");
  EXPECT_EQ(parts.Host, u"[::1]");
  EXPECT_EQ(parts.Port, u"8080");
  EXPECT_EQ(parts.Path, u"/velmora/");
  ASSERT_EQ(ParsePageUrl(u"https://velmora.example/", &parts), TPageUrlVerdict::Accepted);
  EXPECT_EQ(parts.Host, u"velmora.example");
  EXPECT_EQ(parts.Port, u"");
  EXPECT_EQ(parts.Path, u"/");
}

}  // namespace velmora
