/*
 * Lays out promissory notes, one per title under scratch key 0, each followed by the settled
 * titles it stands for. Modelo builds the page design as JSON text, Notas runs the main query into
 * an in-memory table whose columns carry the names the design asks for, and Liga joins that table
 * and a per-note detail source to the report data. Gera runs the three in that order and returns
 * the document; the form class does the same in steps and keeps the table in notas_, so Prepara
 * and Preview work from the same rows. The scratch list has to be filled before the rows are read.
 */
#include "finance/U_RRelatorioNotaPromissoria.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <memory>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Gerador.h"
#include "platform/report/Medidas.h"
#include "platform/report/Relatorio.h"

namespace nota_promissoria {

namespace {

// The labels of the words, in millimetres (the form's 649, 380, 513 and 691
// pixels at 96 per inch).
constexpr double kLinha1Data = 171.7, kLinha2Data = 100.5, kLinha1Valor = 135.7, kLinha2Valor = 182.8;

// Notas reads these columns by position: 0 key, 1 due date, 2 number, 3 value, 4 to 6 the
// company's, 7 to 10 the client's, 11 the place and issue date. A column put in the middle shifts
// every index after it. The left joins keep a title whose client or company row is absent.
const char* kRelatorio =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, 'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,\n"
    "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE,\n"
    "       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO\n"
    "  FROM TALVO_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// Starts from the note's key, goes through the link table to the receipts behind it and from each
// receipt to its own title. Number and value therefore belong to the settled title, not to the
// note, and a title settled by two linked receipts gives two rows.
const char* kTitulos =
    "select t.numero_titulo, t.valor, r.valor_liquido\n"
    "  from talvo_fin.titulo_receber t, talvo_fin.recebimento_titulo r, talvo_fin.link_recebimento_nota lr\n"
    " where lr.sequencial_titulo_receber = :sequencial_titulo_receber\n"
    "   and r.sequencial_recebimento = lr.id_recebimento_titulo\n"
    "   and t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    " order by t.numero_titulo";

// Trims both ends and folds each run of white space into one blank, so empty currency words leave
// no double gaps in the sentence.
std::string Simples(const std::string& s) {
  return QString::fromStdString(s).simplified().toStdString();
}

// A whole number in words (the day and the year: no currency words).
std::string NumeroPorExtenso(int n) { return Simples(ValorPorExtenso(n, "", "", "", "")); }

// chave and valor are pasted into the JSON without escaping, so they must hold no quote or
// backslash. extra is a ready fragment that brings its own leading comma, such as
// ,"alinhamento":"direita", and goes in just before the closing brace.
std::string Elemento(const char* tipo, double x, double y, double largura, double altura, const std::string& chave,
                     const std::string& valor, const std::string& extra = "") {
  return std::string("{\"tipo\":\"") + tipo + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
         ",\"largura\":" + std::to_string(largura) + ",\"altura\":" + std::to_string(altura) + ",\"" + chave +
         "\":\"" + valor + "\"" + extra + "}";
}
// A fixed caption 4.5 mm high: t is printed as it stands, whereas the string given to Campo names
// a column of the current row.
std::string Texto(double x, double y, double w, const std::string& t, const std::string& extra = "") {
  return Elemento("texto", x, y, w, 4.5, "texto", t, extra);
}
std::string Campo(double x, double y, double w, const std::string& c, const std::string& extra = "") {
  return Elemento("campo", x, y, w, 4.5, "campo", c, extra);
}

}  // namespace

// The names given to Campo must exist in the tables of Notas and Liga. The fields for the words
// take their widths from the same constants Notas uses to break the text, so a width changed there
// moves both the label and the break.
report::Modelo Modelo() {
  const std::string negrito = ",\"fonte\":{\"familia\":\"DejaVu Sans\",\"tamanho\":11,\"negrito\":true}";
  std::vector<std::string> d = {
      Elemento("linha", 0, 0, 190.08, 0, "texto", ""),
      Elemento("linha", 0, 0, 0, 79.11, "texto", ""),
      Elemento("linha", 190.08, 0, 0, 79.11, "texto", ""),
      Texto(100, 2, 22, "Vencimento"),
      Campo(122, 2, 8, "DIA_VENCIMENTO"),
      Texto(130, 2, 6, "de"),
      Campo(136, 2, 28, "MES_VENCIMENTO"),
      Texto(164, 2, 6, "de"),
      Campo(170, 2, 18, "ANO_VENCIMENTO"),
      Texto(2, 9, 10, "Nº", negrito),
      Campo(12, 9, 60, "NUMERO_TITULO", negrito),
      Campo(120, 9, 68, "VALOR", negrito + ",\"formato\":\"R$,0.00\",\"alinhamento\":\"direita\""),
      Texto(2, 17, 14, "Ao (s)"),
      Campo(16, 17, kLinha1Data, "LINHA1_DATA"),
      Elemento("linha", 16, 21.5, kLinha1Data, 0, "texto", ""),
      Campo(2, 23, kLinha2Data, "LINHA2_DATA"),
      Elemento("linha", 2, 27.5, kLinha2Data, 0, "texto", ""),
      Texto(104, 23, 84, "pagarei por esta única via de NOTA PROMISSÓRIA", ",\"alinhamento\":\"direita\""),
      Texto(2, 30, 8, "ao"),
      Campo(10, 30, 110, "RAZAO_SOCIAL_EMPRESA"),
      Texto(122, 30, 20, "CPF/CNPJ"),
      Campo(142, 30, 46, "CGC_EMPRESA"),
      Texto(2, 37, 50, "ou à sua ordem, a quantia de"),
      Campo(52, 37, kLinha1Valor, "LINHA1_VALOR"),
      Campo(2, 43, kLinha2Valor, "LINHA2_VALOR"),
      Texto(2, 50, 70, "em moeda corrente deste país, pagável em"),
      Campo(72, 50, 110, "CIDADE_UF"),
      Texto(2, 58, 18, "Emitente:"),
      Campo(20, 58, 100, "RAZAO_SOCIAL_CLIENTE"),
      Campo(122, 58, 66, "DATA_EMISSAO", ",\"alinhamento\":\"centro\""),
      Elemento("linha", 122, 67, 66, 0, "texto", ""),
      Texto(2, 65, 20, "CPF/CNPJ:"),
      Campo(22, 65, 45, "CGC_CLIENTE"),
      Campo(70, 65, 50, "RG_CLIENTE"),
      Texto(2, 72, 20, "Endereço:"),
      Campo(22, 72, 166, "ENDERECO_CLIENTE"),
  };
  std::string detalhe;
  // The comma goes before each element but the first, since JSON allows none after the last.
  for (const std::string& e : d) detalhe += (detalhe.empty() ? "" : ",") + e;
  // The numbers depend on each other: a width of 210.08 less two margins of 10 gives the 190.08 of
  // the frame lines. In height, 137.58 less 20 leaves 117.58; the note takes 79.11, so 38.47
  // remain, enough for the header of 5, the footer of 3 and six title rows of 5. The link list is
  // empty because Liga's function selects the titles from the master row itself.
  const std::string json =
      std::string(R"({"titulo":"Nota Promissória","dados":"notas","imprimeSeVazio":true,)") +
      R"("fonte":{"familia":"DejaVu Sans","tamanho":8},)" +
      R"("pagina":{"tamanho":"A4","largura":210.08,"altura":137.58,)" +
      R"("margens":{"esquerda":10,"direita":10,"topo":10,"base":10}},)" +
      R"("bandas":{"detalhe":{"altura":79.11,"elementos":[)" + detalhe + "]}}," +
      R"("subdetalhes":[{"dados":"titulos","ligacao":[],"cabecalhoSemLinhas":true,)" +
      R"("cabecalho":{"altura":5,"elementos":[)" + Texto(80, 0, 40, "Número Título") + "," +
      Texto(120, 0, 34, "Valor Título", ",\"alinhamento\":\"direita\"") + "," +
      Texto(154, 0, 34, "Valor Liquidado", ",\"alinhamento\":\"direita\"") + "]}," +
      R"("detalhe":{"altura":5,"elementos":[)" + Campo(2, 0, 76, "REFERENTE") + "," + Campo(80, 0, 40, "NUMERO_TITULO") +
      "," + Campo(120, 0, 34, "VALOR", ",\"formato\":\",0.00\",\"alinhamento\":\"direita\"") + "," +
      Campo(154, 0, 34, "VALOR_LIQUIDO", ",\"formato\":\",0.00\",\"alinhamento\":\"direita\"") + "]}," +
      R"("rodape":{"altura":3,"elementos":[)" + Elemento("linha", 0, 1, 190.08, 0, "texto", "") + "]}}]}";
  return report::Modelo::DeJson(json);
}

std::pair<std::string, std::string> QuebraExtenso(const std::string& texto, const report::Fonte& fonte,
                                                  double larguraPrimeiraMm, double larguraSegundaMm) {
  QString estrelas;
  // With 300 pairs added, even a short text wraps into further lines, so the second caption is
  // made of stars and not empty.
  for (int i = 0; i < 300; ++i) estrelas += QStringLiteral(" *");
  const QStringList linhas = report::QuebraTexto(fonte, QString::fromStdString(texto) + estrelas,
                                                 larguraPrimeiraMm * report::kPontosPorMm);
  QString oitenta;
  for (int i = 0; i < 80; ++i) oitenta += QStringLiteral(" *");
  // The labels do not grow: each caption shows what fits in its own width.
  auto cabe = [&](const QString& s, double larguraMm) {
    // Both lines were broken at the first label's width. This second pass wraps each, padded again
    // with 80 pairs, at its own label's width and keeps just the first piece.
    const QStringList l = report::QuebraTexto(fonte, s, larguraMm * report::kPontosPorMm);
    return l.isEmpty() ? std::string() : l.front().toStdString();
  };
  const QString primeira = linhas.value(0), segunda = linhas.value(1);
  return {cabe(primeira + oitenta, larguraPrimeiraMm), cabe(segunda + oitenta, larguraSegundaMm)};
}

std::string VencimentoPorExtenso(double data) {
  const db::DateParts p = db::DecodeDateTime(data);
  return NumeroPorExtenso(p.day) + " dia(s) do mês de " + MesPorExtenso(p.month) + " do ano de " +
         NumeroPorExtenso(p.year);
}

std::unique_ptr<report::TabelaMemoria> Notas(const report::Fonte& fonte) {
  db::Connection& c = DataModule_Library->Database1.Session();
  using report::CampoFonte;
  using report::TipoCampo;
  // The order of these fields is the order of the values handed to Adiciona below, eighteen in
  // each; a new column needs the same place in both.
  auto notas = std::make_unique<report::TabelaMemoria>(std::vector<CampoFonte>{
      CampoFonte("SEQUENCIAL_TITULO_RECEBER", TipoCampo::Inteiro), CampoFonte("DIA_VENCIMENTO"),
      CampoFonte("MES_VENCIMENTO"), CampoFonte("ANO_VENCIMENTO"), CampoFonte("NUMERO_TITULO"),
      CampoFonte("VALOR", TipoCampo::Numero), CampoFonte("RAZAO_SOCIAL_EMPRESA"), CampoFonte("CGC_EMPRESA"),
      CampoFonte("CIDADE_UF"), CampoFonte("RAZAO_SOCIAL_CLIENTE"), CampoFonte("CGC_CLIENTE"), CampoFonte("RG_CLIENTE"),
      CampoFonte("ENDERECO_CLIENTE"), CampoFonte("DATA_EMISSAO"), CampoFonte("LINHA1_DATA"), CampoFonte("LINHA2_DATA"),
      CampoFonte("LINHA1_VALOR"), CampoFonte("LINHA2_VALOR")});
  db::Statement s = c.Prepare(kRelatorio);
  while (s.Step()) {
    auto col = [&](int i) { return s.Column(i); };
    const double vencimento = col(1).IsNull() ? 0 : col(1).AsFloat();
    const db::DateParts p = db::DecodeDateTime(vencimento);
    // The words are broken with the font of their labels.
    const auto data = QuebraExtenso(VencimentoPorExtenso(vencimento), fonte, kLinha1Data, kLinha2Data);
    const auto valor = QuebraExtenso(ValorPorExtenso(col(3).IsNull() ? 0 : col(3).AsFloat()), fonte, kLinha1Valor,
                                     kLinha2Valor);
    // Room for the two digits of a day and the terminator: day 5 becomes "05".
    char dia[4];
    std::snprintf(dia, sizeof dia, "%02d", p.day);
    notas->Adiciona({col(0), db::Value(std::string(dia)), db::Value(MesPorExtenso(p.month)),
                     db::Value(std::to_string(p.year)), col(2), col(3), col(4), col(5), col(6), col(7), col(8), col(9),
                     col(10), col(11), db::Value(data.first), db::Value(data.second), db::Value(valor.first),
                     db::Value(valor.second)});
  }
  s.Reset();
  return notas;
}

void Liga(report::Dados& dados, report::TabelaMemoria& notas) {
  using report::CampoFonte;
  using report::TipoCampo;
  dados.Tabela("notas", notas);
  // Called with the current note as master row. It captures nothing and asks for the session when
  // it runs, so the titles are read at layout time and not when the report is bound.
  dados.TabelaDetalhe("titulos", [](const report::FonteDeLinhas& mestre) {
    db::Connection& c = DataModule_Library->Database1.Session();
    auto t = std::make_unique<report::TabelaMemoria>(std::vector<report::CampoFonte>{
        CampoFonte("REFERENTE"), CampoFonte("NUMERO_TITULO"), CampoFonte("VALOR", TipoCampo::Numero),
        CampoFonte("VALOR_LIQUIDO", TipoCampo::Numero)});
    db::Statement q = c.Prepare(kTitulos);
    // The note's key is looked up by column name in the master row, so that column must stay in
    // the table of Notas although the design never prints it.
    q.BindAll({{"sequencial_titulo_receber",
                mestre.Valor(static_cast<size_t>(mestre.IndiceDe("SEQUENCIAL_TITULO_RECEBER")))}});
    bool primeiro = true;
    while (q.Step()) {
      // The reference stands on the first title of each note only.
      t->Adiciona({db::Value(std::string(primeiro ? "Nota Promissória referente ao(s) Título(s) :" : "")),
                   q.Column(0), q.Column(1), q.Column(2)});
      primeiro = false;
    }
    q.Reset();
    return t;
  });
}

report::Documento Gera() {
  const report::Modelo modelo = Modelo();
  // The design comes first because its font decides where the words break. The table is a local
  // that lives until the layout below is done.
  auto notas = Notas(modelo.fonte);
  report::Dados dados;
  Liga(dados, *notas);
  return report::Gera(modelo, dados);
}

}  // namespace nota_promissoria

TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria = nullptr;

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(ui::Component* owner)
    : ui::Component(owner, "F_RRelatorioNotaPromissoria"), Relatorio(nota_promissoria::Modelo()) {}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() {
  // Cleared only when the global still points here, so destroying an older instance leaves a newer
  // one reachable.
  if (F_RRelatorioNotaPromissoria == this) F_RRelatorioNotaPromissoria = nullptr;
}

void TF_RRelatorioNotaPromissoria::AbreRelatorio() {
  // The report data is replaced before notas_ is, so the old data is gone by the time the table it
  // was bound to is freed.
  Relatorio.dados = report::Dados();
  notas_ = nota_promissoria::Notas(Relatorio.modelo.fonte);
  nota_promissoria::Liga(Relatorio.dados, *notas_);
}

const report::Documento& TF_RRelatorioNotaPromissoria::Prepara() {
  // Reads the rows only if nothing has read them yet; later calls lay out the same rows until
  // AbreRelatorio is called again.
  if (!notas_) AbreRelatorio();
  return Relatorio.Prepara();
}

void TF_RRelatorioNotaPromissoria::Preview() {
  if (!notas_) AbreRelatorio();
  Relatorio.Visualiza();
}

void ImprimeNotasPromissorias() {
  auto* relatorio = new TF_RRelatorioNotaPromissoria(nullptr);
  F_RRelatorioNotaPromissoria = relatorio;
  // Frees the form on each way out, also when reading or previewing raises. The form has no owner
  // that would do it, and its destructor resets the global.
  struct Libera {
    TF_RRelatorioNotaPromissoria* r;
    ~Libera() { ui::Free(r); }
  } libera{relatorio};
  relatorio->AbreRelatorio();
  relatorio->Preview();
}
