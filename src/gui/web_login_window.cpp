#include "gui/web_login_window.h"

#include <QCloseEvent>
#include <QNetworkCookie>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "account/web_login_goal.h"
#include "gui/quiet_web_page.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;

WebCookie ToWebCookie(const QNetworkCookie& cookie) {
  WebCookie plain;
  plain.name = cookie.name().toStdString();
  plain.value = cookie.value().toStdString();
  plain.domain = cookie.domain().toStdString();
  plain.path = cookie.path().isEmpty() ? "/" : cookie.path().toStdString();
  plain.expiry = cookie.isSessionCookie() ? 0 : cookie.expirationDate().toSecsSinceEpoch();
  plain.secure = cookie.isSecure();
  plain.http_only = cookie.isHttpOnly();
  return plain;
}

}  // namespace

WebLoginWindow::WebLoginWindow(MarketHosts hosts, std::chrono::milliseconds time_limit)
    // A profile without a storage name is off the record.
    : hosts_(std::move(hosts)),
      profile_(new QWebEngineProfile(this)),
      page_(new QuietWebPage(profile_, this)),
      view_(new QWebEngineView(this)) {
  setWindowTitle(u"网页登陆"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  view_->setPage(page_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  resize(900, 640);

  QWebEngineCookieStore* store = profile_->cookieStore();
  connect(store, &QWebEngineCookieStore::cookieAdded, this, &WebLoginWindow::Keep);
  connect(store, &QWebEngineCookieStore::cookieRemoved, this, &WebLoginWindow::Drop);
  connect(page_, &QWebEnginePage::loadFinished, this,
          [this](bool /*ok*/) { Reached(page_->url()); });
  time_limit_.setSingleShot(true);
  time_limit_.setInterval(time_limit);
  connect(&time_limit_, &QTimer::timeout, this, [this] { Finish(false); });
}

// The page goes before the profile it was made on, as the web engine requires.
WebLoginWindow::~WebLoginWindow() {
  delete view_;
  delete page_;
}

void WebLoginWindow::Start() {
  time_limit_.start();
  page_->load(QUrl(QString::fromStdString(WebLoginAddress(hosts_))));
}

void WebLoginWindow::Reached(const QUrl& url) {
  if (ended_) {
    return;
  }
  if (IsSellerCentrePage(hosts_, url.toString().toStdString())) {
    Finish(true);
    return;
  }
  const QString marker = QString::fromUtf8(kLoggedInMarker.data(), kLoggedInMarker.size());
  page_->runJavaScript(u"document.documentElement.outerHTML.indexOf('%1') >= 0"_s.arg(marker),
                       [this](const QVariant& carries) {
                         if (carries.toBool()) {
                           Finish(true);
                         }
                       });
}

void WebLoginWindow::Finish(bool logged_in) {
  if (ended_) {
    return;
  }
  ended_ = true;
  time_limit_.stop();
  std::vector<WebCookie> cookies;
  for (auto& [key, cookie] : cookies_) {
    cookies.push_back(std::move(cookie));
  }
  cookies_.clear();
  if (logged_in) {
    emit LoggedIn(cookies);
  } else {
    emit Cancelled();
  }
  close();
}

void WebLoginWindow::Keep(const QNetworkCookie& cookie) {
  WebCookie plain = ToWebCookie(cookie);
  CookieKey key{plain.name, plain.domain, plain.path};
  cookies_[std::move(key)] = std::move(plain);
}

void WebLoginWindow::Drop(const QNetworkCookie& cookie) {
  const WebCookie plain = ToWebCookie(cookie);
  cookies_.erase({plain.name, plain.domain, plain.path});
}

void WebLoginWindow::closeEvent(QCloseEvent* event) {
  Finish(false);
  QWidget::closeEvent(event);
}

}  // namespace quorvane
