#pragma once
// The VessaroQuarne animal transit guide: eighteen products from line 16, the
// block on 35 to 50, the series as typed. A page closed before a further
// product prints the consignee one column on (and, inedible, the sender).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoAvulsoVessaroQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
