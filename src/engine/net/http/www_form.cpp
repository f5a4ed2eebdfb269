/*
 * Appends each field to one URL-encoded body: a=1, then b=2, gives "a=1&b=2".
 */
#include "engine/net/http/www_form.h"

#include "engine/base/uri.h"

namespace quenzo {

void WWWForm::AddField(std::string_view name, std::string_view value) {
  if (!body_.empty()) body_ += '&';
  body_ += Uri::EscapeFormField(name) + '=' + Uri::EscapeFormField(value);
}

}  // namespace quenzo
