/*
 * Turns the orders marked in the grid into a selection, runs its own report over them and prints
 * the rows on RDprint2, with a new page for each invoice. The selection under key 0 must be
 * written before the query opens, because the statement reads it from the scratch table. While the
 * rows are walked, l holds the next free line, qtde and peso the page's sums and anterior the
 * invoice being printed. A change of invoice or a full page prints the closing block through
 * Totais and then clears the sums. The statement is a function of its own so that other layouts
 * can build on it.
 */
#include "printing/U_Impressao_Certificado_Sanitario_KalumboNorte.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

constexpr int kBase = 11;
constexpr int kItensPagina = 12;
constexpr int kPedacoObservacao = 126;
constexpr int kLinhasObservacao = 3;

using certificado::Txt;
using certificado::Num;
// The closing block; `nota` is the invoice number it prints.
void Totais(F& f, const std::string& nota, const std::string& consignatario, double qtde, double peso) {
  // The invoice number is a parameter because, at a change of invoice, the query has already moved
  // on to the next one.
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  // A closed or empty report has no row to read, so rel then gives blanks and the typed and dated
  // parts still print.
  const bool linha = r.Active() && !r.IsEmpty();
  auto rel = [&](const char* coluna) { return linha ? Txt(r, coluna) : std::string(); };
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(24, 22, nota);
  imp(24, 52, f.edSerie->Text());
  imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(24, 96, AlinhaDireita(db::FormatFloat(",0.00", qtde), 10));
  imp(24, 116, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(26, 86, rel("REMETENTE"));
  imp(27, 86, f.ImprimeDiversos ? "DIVERSOS" : consignatario);
  // The shipper is the company in Q_Empresa, left blank when that query is closed or empty.
  imp(28, 86, f.Q_Empresa.Active() && !f.Q_Empresa.IsEmpty() ? Txt(f.Q_Empresa, "NOME_EMPRESA") : std::string());
  imp(29, 29, rel("MEIO_TRANSPORTE"));
  imp(29, 86, f.ImprimeDiversos ? "DIVERSOS" : rel("DESTINO"));
  imp(30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  imp(30, 86, rel("NUMERO_LACRE"));
  imp(31, 61, db::FormatFloat("00", f.edVias->Value()));
  const db::TDateTime hoje = f.Hoje();
  imp(34, 76, db::FormatDateTime("dd", hoje), print::normal);
  imp(34, 86, MesPorExtenso(DecompoeDataHora(hoje).Mes), print::normal);
  imp(34, 126, db::FormatDateTime("yy", hoje), print::normal);
}

// The invoice number of the current row as text, as the block prints it.
std::string NotaAtual(db::Query& r) { return !r.Active() || r.IsEmpty() ? std::string() : Txt(r, "NOTAS"); }

}  // namespace

// The inner select groups by invoice, product and composition entry; the outer one compares the
// lowest and highest consignee, destination and address of each group and puts DIVERSOS where they
// differ. A composition entry scales the item sums: 10 volumes with a composition quantity of 2
// give 20, and 500 of weight at 40 percent give 200. A null or zero quantity or percentage leaves
// the sum as it is. The outer join keeps products that have no composition.
std::vector<std::string> LinhasRelatorioKalumboNorte() {
  // The order by NOTAS is needed by the print loop, which starts a new certificate whenever the
  // number changes; unsorted rows would split an invoice over several certificates. Each entry
  // begins with a space, so the words stay apart even if the lines are joined without breaks.
  return {
      " SELECT TMP.*",
      "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
      "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
      "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
      " FROM (",
      "       SELECT",
      "              DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO",
      "            , PROD.ESPECIE_VOLUMES NATUREZA_VOLUME",
      "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
      "            , EMPRESA.CIDADE",
      "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
      "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
      "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
      "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
      "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
      "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
      "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
      "            , SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
      "            , ROMANEIO.PLACA_VEICULO",
      "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
      "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
      "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
      "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
      "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
      "            , ROMANEIO.NUMERO_LACRE",
      "            , NOTA.NOTA_SAIDA NOTAS",
      "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE",
      "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
      "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
      "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
      "            , NOTA.DATA_EMISSAO",
      "            , PROD.SIF",
      "            , PROD.CODIGO_PRODUTO",
      "            , PED.SEQUENCIAL_PEDIDO",
      // The joins in ANSI form; the composition is the outer one.
      "         FROM TALVO_MAT.NOTA_SAIDA NOTA",
      "         JOIN TALVO_FIN.CLIENTE CLIENTE ON NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
      "         JOIN TALVO_FIS.EMPRESA EMPRESA ON NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
      "         JOIN TALVO_VEN.ROMANEIO ROMANEIO ON NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
      "         JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
      "         JOIN TALVO_VEN.PEDIDO PED ON NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
      "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
      "         JOIN TALVO_VEN.PRODUTO PROD ON ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
      "         LEFT JOIN TALVO_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO",
      "        WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE=0)",
      "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
      "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
      "               , PROD.DESCRICAO_FATURAMENTO",
      "               , PROD.ESPECIE_VOLUMES",
      "               , PROD.CODIGO_PRODUTO",
      "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
      "               , EMPRESA.CIDADE",
      "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
      "               , EMPRESA.RAZAO_SOCIAL",
      "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
      "               , EMPRESA.RAZAO_SOCIAL",
      "               , ROMANEIO.NUMERO_LACRE",
      "               , ROMANEIO.DATA_SAIDA",
      "               , ROMANEIO.CODIGO_VEICULO",
      "               , ROMANEIO.PLACA_VEICULO",
      "               , NOTA.DATA_EMISSAO",
      "               , NOTA.NOTA_SAIDA",
      "               , PED.SEQUENCIAL_PEDIDO",
      "               , PROD.SIF",
      "               , C.QUANTIDADE",
      "               , C.PERCENTUAL",
      "               , C.DESCRICAO",
      "       ) TMP",
      " ORDER BY NOTAS, CODIGO_PRODUTO",
  };
}

// Rebuilds the selection and the report on each call, so whatever Q_Relatorio held before is
// replaced. The rows are then printed in one pass, the invoice check coming before the page check.
void ImprimeCertificadoSanitarioKalumboNorte(TF_CertificadoInspecao& f) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;

  // The print selection: the orders marked in the grid, none when none is.
  LimpaClausulaIn(0);
  if (f.Q_Pedidos.Active()) {
    // Reading the marked orders moves the grid's query, so its position is kept here and restored
    // after the loop.
    const db::Bookmark atual = f.Q_Pedidos.GetBookmark();
    for (const db::Bookmark& b : f.DBGrid2->SelectedRows()) {
      // A marked row may no longer exist in the query; such a bookmark is skipped.
      if (!f.Q_Pedidos.BookmarkValid(b)) continue;
      f.Q_Pedidos.GotoBookmark(b);
      InsereClausulaIn(0, TVariant::Float(f.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
    if (f.Q_Pedidos.BookmarkValid(atual)) f.Q_Pedidos.GotoBookmark(atual);
  }
  // The old result is closed before its text is replaced, and the new statement is opened only
  // once key 0 is filled.
  r.Close();
  r.SQL().Clear();
  for (const std::string& linha : LinhasRelatorioKalumboNorte()) r.SQL().Add(linha);
  r.Open();

  int l = kBase, ultima = kBase;
  double qtde = 0, peso = 0;
  r.First();
  const std::string consignatario = r.IsEmpty() ? std::string() : Txt(r, "CONSIGNATARIO");
  const std::string destino = r.IsEmpty() ? std::string() : Txt(r, "DESTINO");
  // Starts as the first row's invoice, so the first pass of the loop sees no change and opens no
  // page. An empty report leaves it 0, and the loop does not run.
  double anterior = r.IsEmpty() ? 0 : Num(r, "NOTAS");

  // Used when an invoice or the observation needs another page. The block takes its number from
  // the current row, which during the items is the next item of the same invoice, since a change
  // of invoice has been dealt with before.
  auto quebra = [&] {
    Totais(f, NotaAtual(r), consignatario, qtde, peso);
    l = kBase;
    rd.ImpF(ultima, 124, "CONTINUA...", {print::comp17});
    rd.Novapagina();
    qtde = peso = 0;
  };

  while (!r.Eof()) {
    // This check has to precede the one for a full page. If an invoice ends on its twelfth item, l
    // is 23 here; this branch sets it back to 11, so the finished invoice gets its block without a
    // CONTINUA... and no empty page follows.
    if (Num(r, "NOTAS") != anterior) {
      // The row already belongs to the next invoice, so the finished number is printed from
      // anterior.
      Totais(f, db::FloatToStr(anterior), consignatario, qtde, peso);
      l = kBase;
      rd.Novapagina();
      qtde = peso = 0;
      anterior = Num(r, "NOTAS");
    }
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l, 9, Txt(r, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10), {print::comp17});
    rd.ImpF(l, 110, Txt(r, "NATUREZA_VOLUME"), {print::comp17});
    // Sums are taken before Next, while the row is still the printed one, and cover only the
    // current page of the current invoice.
    qtde += Num(r, "QUANTIDADE");
    peso += Num(r, "PESO");
    r.Next();
    ultima = l++;
    // Under METODO_C the DIVERSOS decision compares with these.
    f.Consignatario_Primeiro = consignatario;
    f.Destino_Primeiro = destino;
    F::VerificaDiversos(f);
  }

  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra();
    if (l != kBase) rd.ImpF(l++, 9, RepeteCaractere("*", 73), {print::normal});
  }

  // Up to three lines of 126 characters of the text as typed; every
  // character within them prints, also a single one.
  const QString obs = QString::fromStdString(f.Memo1->Text());
  // A text of 300 characters gives pieces starting at 0, 126 and 252; what lies beyond character
  // 378 is not printed.
  for (int i = 0; i < kLinhasObservacao && i * kPedacoObservacao < obs.size(); ++i) {
    const QString pedaco = obs.mid(i * kPedacoObservacao, kPedacoObservacao).trimmed();
    if (pedaco.isEmpty() && obs.mid(i * kPedacoObservacao).trimmed().isEmpty()) break;
    // Eleven items and the asterisks already fill the twelve lines, so the first piece of text
    // then opens a page.
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l++, 9, F::RemoveChar(f, pedaco.toStdString()), {print::comp17});
  }

  Totais(f, NotaAtual(r), consignatario, qtde, peso);
}

void RegistraLayoutCertificadoSanitarioKalumboNorte() {
  RegistraLayoutImpressao("ImprimeCertificadoSanitarioKalumboNorte", TipoImpressao::CertificadoSanitario,
                          [](void* formulario) {
                            // The argument points to a form pointer, not to the form itself.
                            ImprimeCertificadoSanitarioKalumboNorte(**static_cast<TF_CertificadoInspecao**>(formulario));
                          });
}
