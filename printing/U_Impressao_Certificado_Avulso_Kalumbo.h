#pragma once
// The Kalumbo sanitary certificate of an invoiced document, printed inside
// the job of the certificate and guide dialog: twelve item lines a page from
// line 11, a rule of 73 asterisks after the items, up to three observation
// pieces of 126 characters and the closing block (lines 24 to 34) with the
// page's totals at the foot of every page; a shipment of "CERPALHA" certifies
// under company 3's legal name, shipped by the Kalumbo plant.
//
// The page flow is shared by the forms that follow it (KalumboNorte, Abrenta,
// Marvosa): a FormularioKalumbo says where each form prints what.
#include <functional>
#include <string>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado_avulso {

using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// What the closing block of a page is told.
struct Pagina {
  double quantidade = 0, peso = 0;  // the page's sums
  // A break taken in the item loop or before the rule or the first
  // observation piece (Abrenta prints the brand only there).
  bool dentroDosItens = false;
};

struct FormularioKalumbo {
  int primeiraLinha = 11;
  int itensPagina = 12;
  // "CONTINUA..." at a page break: on the last item line, or the line below it.
  int linhaContinua = 0;
  int colunaContinua = 124;
  bool continuaPadrao = false;  // in the printer's standard font (else condensed)
  // The rule of asterisks after the items.
  int asteriscos = 73, colunaAsteriscos = 9;
  bool asteriscosPadrao = false;  // standard font (else [normal])
  // Up to three observation pieces of this width.
  int pedaco = 126, colunaObservacao = 9;
  bool observacaoPadrao = false;  // standard font (else condensed)
  std::function<void(Dialogo&, int linha)> item;
  std::function<void(Dialogo&, const Pagina&)> bloco;
};

// Prints the whole certificate in the form's positions.
void ImprimeFluxoKalumbo(Dialogo& f, const FormularioKalumbo& formulario);

// The Kalumbo form's item line and closing block (Dranvik's form is the same).
void ItemKalumbo(Dialogo& f, int linha);
struct CabecalhoKalumbo {
  std::string consignatario, remetente, embarcador;
};
// Consignee, sender and shipper from the first row (the "CERPALHA" rule).
CabecalhoKalumbo CabecalhoDoPrimeiro(Dialogo& f);
// `notas` replaces the report's invoice numbers when not empty; `totais` off
// leaves line 24 without the page's sums; an empty shipper reads the current row's.
void BlocoKalumbo(Dialogo& f, const CabecalhoKalumbo& cab, const Pagina& p, bool totais = true,
                  const std::string& notas = {});
// The observation as the forms cut it: the memo's text without its outer
// blanks, and the piece of `largura` characters from character `inicio`
// (0-based) of the whole text, without outer blanks and with line breaks as blanks.
std::string ObservacaoAparada(Dialogo& f);
std::string PedacoObservacao(const std::string& texto, int inicio, int largura);

}  // namespace certificado_avulso

void ImprimeCertificadoAvulsoKalumbo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);

// Registers the Kalumbo family of the dialog under its routine names:
// the Kalumbo, KalumboNorte, Dranvik, Abrenta and Marvosa certificates and
// the Kalumbo transit guide.
void RegistraLayoutsCertificadoAvulsoKalumbo();
