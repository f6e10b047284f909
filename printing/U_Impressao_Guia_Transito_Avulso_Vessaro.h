#pragma once
// The Vessaro animal transit guide: products from line 17, 18 a page and the
// block on 36 to 51 (edible) or 17 a page and the block on 35 to 50
// (inedible); series "1" prints as "3".
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoAvulsoVessaro(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
