#pragma once
// The Fenzola animal transit guide: the page set to 49 lines at eight an inch
// (its date line is the 49th), fourteen products from line 17, observation
// pieces and "x" rows of 131 characters, the block on 33 to 49.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoAvulsoFenzola(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
