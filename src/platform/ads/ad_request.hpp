// What an ad is asked for with: a plain request, or one carrying extras such
// as "npa" = "1" (the ad must not be personalised). Built like the mobile ad
// SDK's requests: AdRequest::Builder().AddExtra("npa", "1").Build().
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class AdRequest {
  public:
    using Extras = std::map<std::string, std::string, std::less<>>;

    class Builder {
      public:
        // A later value for the same key replaces the earlier one.
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const;

      private:
        Extras extras_;
    };

    // A plain request.
    AdRequest() = default;

    const Extras& extras() const { return extras_; }
    // The value of an extra, or empty when the request does not carry it.
    std::string extra(std::string_view key) const;

  private:
    explicit AdRequest(Extras extras) : extras_(std::move(extras)) {}

    Extras extras_;
};

}  // namespace engine
