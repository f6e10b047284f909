#pragma once
// The item loop of the certificate and guide layouts that close each page
// with a block (the dialog's closing routine or one of the layout's own):
// the report rows of TF_Rel_Nota_Avulsa_Certificado_Inspecao from the first,
// a fixed item area a page, the page sums of quantity and weight, the page
// break (block, "CONTINUA...", new page) before a line that finds the area
// full, and after every item the dialog's first-row consignee and destination,
// its page totals and its DIVERSOS decision.
//
// A layout builds one ItensCertificado per call: its first item line, its
// capacity, its "CONTINUA..." column and its closing block. The block runs
// with the loop at the line after the area (first line + capacity); a block
// that moves the line (the data blocks of some forms) sets `linha`, and the
// loop starts the next page from the first item line again.
#include <functional>
#include <string>
#include <vector>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {

// The item area of a form, in absolute lines and columns.
struct AreaItens {
  int primeiraLinha = 0;   // the first item line of every page
  int capacidade = 0;      // item and observation lines a page
  int colunaContinua = 0;  // where "CONTINUA..." goes
};

class ItensCertificado {
public:
  using Bloco = std::function<void(ItensCertificado&)>;
  using Item = std::function<void(int linha)>;  // prints the report's current row on the line

  // Where "CONTINUA..." goes when a page breaks.
  enum class Continua {
    Nenhum,         // no "CONTINUA..."
    UltimoItem,     // on the last item line printed
    OndeOBlocoPara  // on the line where the block left `linha`
  };

  ItensCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, AreaItens area, Bloco bloco);

  // The item loop over the dialog's Q_Relatorio, from its first row to its
  // end; the page breaks inside it put "CONTINUA..." on the last item line.
  void ImprimeItens(const Item& item);

  // The current page has no room for another line of the area.
  bool Cheia() const { return linha - area_.primeiraLinha >= area_.capacidade; }
  // The closing block, the line back to the first item line, "CONTINUA..."
  // where asked, a new page, the page sums zeroed.
  void QuebraPagina(Continua onde);
  // Breaks the page first when it is full: what precedes every line of the
  // area that is not an item (observation, fill).
  void AntesDaLinha(Continua onde) {
    if (Cheia()) QuebraPagina(onde);
  }
  // The closing block on the current page (the last one).
  void Fecha() { bloco_(*this); }

  // Each line at `coluna` in compressed print, one a line of the area, the
  // page breaking before a line that finds it full; then lines of
  // `preenchimento` (when not empty) down to the area's last line.
  void ImprimeLinhas(const std::vector<std::string>& linhas, int coluna, Continua onde,
                     const std::string& preenchimento);

  TF_Rel_Nota_Avulsa_Certificado_Inspecao& f;
  const AreaItens& Area() const { return area_; }

  int linha = 0;         // the next line to print
  int ultimaLinha = 0;   // the last item line printed (0: none yet)
  double somaQuantidade = 0, somaPeso = 0;  // of the item lines of the current page
  std::string consignatario, destino;       // of the report's first row

private:
  AreaItens area_;
  Bloco bloco_;
};

// An item's weight (",0.000" right-aligned in 15) and quantity (",0.00"
// right-aligned in 10) as the item lines and the totals print them.
std::string PesoItem(double peso);
std::string QuantidadeItem(double quantidade);
// Compressed print (the forms' data) and normal print (dates, some rules).
void ImprimeComprimido(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int coluna, const std::string& texto);
void ImprimeNormal(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int coluna, const std::string& texto);

// The texts the forms' own data blocks build from the dialog:
// the company prints its data (IMPRIME_DADOS_CERTIFICADO is 1);
bool ImprimeDadosEmpresa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// transport: with the company's data "RODOVIARIO", " - " means of transport
// and " - " plate, each when typed; else the means of transport, and " - "
// plate after it (after "RODOVIARIO" when no means was typed);
std::string TextoTransporte(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// origin: with the company's data MARCA " - S.I.F " SIF of the report, else
// ESTABELECIMENTO_ORIGEM "- S.I.F " and the typed SIF;
std::string TextoOrigem(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// the seal time as a time text, empty when no time was typed;
std::string HoraLacre(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// consignee and destination: "DIVERSOS" when the dialog decided so, else the
// first row's consignee and the current row's destination;
std::string ConsignatarioBloco(const ItensCertificado& itens);
std::string DestinoBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// a quantity total as the data blocks print it (",0.000" right-aligned in 9);
std::string QuantidadeBloco(double quantidade);
// today's day "DD", month name and two-digit year "YY" in normal print.
void ImprimeDataHoje(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int linha, int colunaDia, int colunaMes,
                     int colunaAno);

}  // namespace certificado
