#include "protocol/backend/request_frame.h"

#include <gtest/gtest.h>

namespace quenzo::protocol {
namespace {

struct Parts {
  std::string method;
  std::string path;
  FormFields fields;
};

// Requests whose parts, joined end to end, read the same: a signature over one would fit the other unless each part
// is told apart from the next.
TEST(CanonicalRequest, RequestsThatJoinToTheSameTextAreSignedApart) {
  const std::pair<Parts, Parts> alike[] = {
      {{"POST", "/action", {}}, {"POS", "T/action", {}}},
      {{"POST", "/a", {{"bc", "d"}}}, {"POST", "/ab", {{"c", "d"}}}},
      {{"POST", "/a", {{"ab", "c"}}}, {"POST", "/a", {{"a", "bc"}}}},
      {{"POST", "/a", {{"a", "b"}, {"c", "d"}}}, {"POST", "/a", {{"a", "bcd"}}}},
      {{"POST", "/a", {{"a", ""}, {"b", ""}}}, {"POST", "/a", {{"a", "1:b0:"}}}},
      {{"POST", "/a", {{"a", "1"}}}, {"POST", "/a", {{"a", "1"}, {"", ""}}}},
  };
  for (const auto& [one, other] : alike) {
    EXPECT_NE(CanonicalRequest(one.method, one.path, one.fields),
              CanonicalRequest(other.method, other.path, other.fields))
        << one.method << one.path << " and " << other.method << other.path;
  }
}

// The signature and the seal are made over the text, so they are not part of it; every other field is.
TEST(CanonicalRequest, EveryFieldButTheSignatureAndTheSealIsSigned) {
  const FormFields plain{{kActionField, "get_profile"}, {kStampField, "1"}, {kNonceField, "00"}, {kSignerField, "7"}};
  const std::string text = CanonicalRequest("POST", kActionPath, plain);
  FormFields sealed = plain;
  sealed[kSignatureField] = "a";
  sealed[kSealField] = "b";
  EXPECT_EQ(CanonicalRequest("POST", kActionPath, sealed), text);
  for (const auto& [name, value] : plain) {
    FormFields changed = plain;
    changed[name] = value + "0";
    EXPECT_NE(CanonicalRequest("POST", kActionPath, changed), text) << name;
    changed.erase(name);
    EXPECT_NE(CanonicalRequest("POST", kActionPath, changed), text) << name;
  }
}

}  // namespace
}  // namespace quenzo::protocol
