// Supplier 13320's (Serra Verde, DemoDadosXml) documents of the older layouts, for the legacy import
// screen "Importação de XML": its NF-e 2.00 6380 (200 boxes CX-30 and 20 rolls of tape FT-48, 890,00
// in two instalments of 445,00), which the document manager holds with the other files of
// database/demo/dadosxml/nfe, and the CT-e 1.04 6381 of its carrier 13355 (250,00 of "Frete" for the
// NF-e 6380), the file database/demo/dadosxml/cte/50261213320456000180570010000063811133200811.xml.
// They need no rows of their own: the NF-e maps in category 13340 and the CT-e in 13343 by what the
// supplier's earlier imports learned (DemoImportacaoXmlMapeamento), the order lookup offers its open
// orders 6350 and 6351 (DemoImportacaoXmlOrdens; 6351 holds the NF-e's 200 boxes), and the CT-e's
// titles follow the carrier's rule (DemoImportacaoXmlTitulos: 75,00, 75,00 and 100,00). A third order
// of the supplier would change what the newer screens' lookup offers.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlAntiga(db::Connection&, const std::string&) {}

}  // namespace database::demo
