#pragma once
// The outside addresses the settings panel opens: the web pages of the terms and policies, the
// game's social-media page and the support mail address. The client program fills Current() from
// its options before any scene starts; the defaults are the game's own pages.
#include <string>

struct SettingLinks {
    std::string privacyPolicy = "https://parcelora.example/privacy-policy";
    std::string termsAndConditions = "https://parcelora.example/terms-and-conditions";
    std::string acceptableUsePolicy = "https://parcelora.example/acceptable-use-policy";
    std::string disclaimer = "https://parcelora.example/disclaimer";
    std::string refundPolicy = "https://parcelora.example/refund-policy";
    std::string socialPage = "https://parcelora.example/social";
    std::string engineMakerPrivacy = "https://parcelora.example/engine-privacy";
    // A bare address; the panel opens it as a mailto: link.
    std::string supportMail = "support@parcelora.example";

    // Whether a link may be handed to the system: only web pages (http, https) and mail addresses
    // without spaces or control characters, so an option cannot start a program or open a file.
    static bool IsWebAddress(const std::string& url);
    static bool IsMailAddress(const std::string& address);

    // The addresses the settings panels take (process-wide).
    static SettingLinks& Current();
    // Current() back to the defaults. Tests only.
    static void ResetForTests();
};
