#pragma once
// The Vessaro Talpeda animal transit guide: one form for both kinds, twelve
// products from line 17, the block on 29 to 47; series "1" prints as "3".
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoAvulsoVessaroTalpeda(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
