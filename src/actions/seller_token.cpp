#include "actions/seller_token.h"

#include "catalogue/on_sale_page.h"
#include "net/http_request.h"
#include "net/text_ops.h"

namespace quorvane {

void FetchSellerToken(AppContext& context) {
  context.seller_token =
      TextBetween(HttpRequest(OnSalePageAddress()), "_tb_token_' type='hidden' value='", "'");
}

}  // namespace quorvane
