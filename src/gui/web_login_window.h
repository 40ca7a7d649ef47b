#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <map>
#include <tuple>
#include <vector>

#include "net/market_hosts.h"
#include "net/web_cookie.h"

class QNetworkCookie;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace quorvane {

// The marketplace's login page in a web view, where the seller logs in as in a browser (slider,
// QR code, SMS code). The profile is off the record: no disk cache, no cookies or history on the
// disk; the cookies the view gathers are only held here until the login ends. The window closes
// as soon as the view reaches a seller-centre page or a page with the logged-in marker
// (LoggedIn), or when the seller closes it or the time runs out (Cancelled). UI thread.
class WebLoginWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::minutes kDefaultTimeLimit{10};

  explicit WebLoginWindow(MarketHosts hosts,
                          std::chrono::milliseconds time_limit = kDefaultTimeLimit);
  ~WebLoginWindow() override;

  // Opens the login page.
  void Start();
  QWebEnginePage* Page() const { return page_; }

 signals:
  // Every cookie the view holds as the login ends, for every site.
  void LoggedIn(const std::vector<quorvane::WebCookie>& cookies);
  void Cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using CookieKey = std::tuple<std::string, std::string, std::string>;

  void Reached(const QUrl& url);
  void Finish(bool logged_in);
  void Keep(const QNetworkCookie& cookie);
  void Drop(const QNetworkCookie& cookie);

  const MarketHosts hosts_;
  QWebEngineProfile* profile_;
  QWebEnginePage* page_;
  QWebEngineView* view_;
  QTimer time_limit_;
  std::map<CookieKey, WebCookie> cookies_;
  bool ended_ = false;
};

}  // namespace quorvane
