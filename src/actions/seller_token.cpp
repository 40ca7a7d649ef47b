#include "actions/seller_token.h"

#include "net/endpoints.h"
#include "net/http_request.h"
#include "net/text_ops.h"

namespace quorvane {

std::string OnSalePageAddress() {
  return SellerCentreHost() + "/auction/goods/goods_on_sale.htm";
}

void FetchSellerToken(AppContext& context) {
  context.seller_token =
      TextBetween(HttpRequest(OnSalePageAddress()), "_tb_token_' type='hidden' value='", "'");
}

}  // namespace quorvane
