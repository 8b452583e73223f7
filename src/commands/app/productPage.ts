/** The product's page on the maker's site: Help > Documentation opens it; the application never fetches it. */
export const PRODUCT_PAGE = 'https://qirokelvane.com/folira';
