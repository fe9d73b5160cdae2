#pragma once

namespace tavrin {

// The application's identifier names its folders for settings, logs and the analytics outbox.
namespace AppIdentity {
inline constexpr const char* identifier = "org.tavrin.Tavrin";
inline constexpr const char* name = "Tavrin";
}  // namespace AppIdentity

}  // namespace tavrin
