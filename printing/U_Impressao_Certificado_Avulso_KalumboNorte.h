#pragma once
// The KalumboNorte sanitary certificate of the certificate and guide dialog:
// the Kalumbo form and page flow, certified by the distributor (a fixed
// sender), the shipper of the report's current row and no page totals.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoKalumboNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
