#pragma once
// The Marvosa sanitary certificate of the certificate and guide dialog: the
// Kalumbo page flow on Marvosa's narrow form (the layout sets the open job
// to 44 lines of 94 columns at 10 characters an inch), ten item lines a page
// from line 12 in the printer's standard font, observation pieces of 86
// characters and "DIVERSOS" in the block when the dialog decided so.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoMarvosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
