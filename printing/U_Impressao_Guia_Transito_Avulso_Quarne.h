#pragma once
// The Quarne animal transit guide on the dialog's alternative statement (the
// product's code and SIF first): twelve products from line 15 in both kinds,
// the observation directly below the last product and one "x" row, the
// block from line 27 (the SIF always the company's, the year in two digits);
// an observation that does not fit goes on to a new page.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoAvulsoQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
