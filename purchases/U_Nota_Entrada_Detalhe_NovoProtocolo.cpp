// The payment protocol of a purchase invoice ("Protocolo de Pagamento"): one band per payable
// title of the invoice, with the supplier, the favoured party's bank, the title and the invoice,
// and the boxes the authoriser, the checker and the receiver sign. Shown in the preview.
#include <QString>

#include <memory>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Messages.h"
#include "purchases/ElementosRelatorio.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

using T = TF_Nota_Entrada_Detalhe_Novo;
using elementos_relatorio::Linha;
using elementos_relatorio::Texto;

// The invoice's payable titles (no generated tax titles): those VENCIMENTOS_NOTA links to it and
// its own without such a link; the favoured party's bank (else the supplier's).
const char* const kProtocolo =
    "SELECT /*PRG #1754*/ P.* FROM ("
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"
    "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO_BANCO, T.OBSERVACAO,"
    "       F.CGC, F.RAZAO_SOCIAL, F.NOME_FANTASIA, F.ENDERECO, F.NUMERO, F.BAIRRO, F.CIDADE, F.UF, F.CEP,"
    "       FAV.CODIGO_BANCO BANCO_FAV, FAV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,"
    "       FAV.CONTA_CORRENTE CONTA_CORRENTE_FORNECEDOR_FAV, FAV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV,"
    "       FAV.NOME_VENDEDOR NOME_VENDEDOR_FAV,"
    "       N.ESPECIE, N.NOTA_ENTRADA, N.DATA_ENTRADA, N.VALOR_TOTAL VALOR_NOTA, C.DESCRICAO CATEGORIA"
    "  FROM TALVO_FIN.TITULO_PAGAR T"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)"
    " WHERE NVL(T.ORIGEM, ' ') <> 'A'"
    "   AND (T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
    "        OR (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "            AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                             WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)))"
    ") P ORDER BY P.DATA_VENCIMENTO, P.SEQUENCIAL_TITULO_PAGAR";

// Overloads the report element builder of the same name: a call with one field lands here and
// gives its text, a call with coordinates builds a printed element. NULL becomes empty text, which
// the empty() tests in PreparaProtocolo rely on to leave out a part or a label.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// The NULL test comes before AsFloat so that a missing date prints as a blank, not as a date
// worked out from a number.
std::string Data(const db::Field& f) { return f.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", f.AsFloat()); }
// Drops any decimals by the cast, so a key or code prints as plain digits. NULL gives a blank,
// while a stored zero still prints "0".
std::string Inteiro(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::number(static_cast<qlonglong>(f.AsFloat())).toStdString();
}

// The number with its edit mask: its digits, zeros in front up to the mask's places, so that a
// shorter number reads as the series and number it is ("000-###-#######": 1002000123 gives
// 000-100-2000123). Without a mask, or without digits, the text as it is.
std::string Mascara(const std::string& mascara, const std::string& valor) {
  // An empty mask is the normal case outside the country tested in PreparaProtocolo, which leaves
  // both masks empty.
  if (mascara.empty()) return valor;
  // Keeps the digits alone, so separators already in the number do not take up places of the mask:
  // "1002000123-1" becomes "10020001231".
  QString digitos;
  for (QChar c : QString::fromStdString(valor))
    if (c.isDigit()) digitos += c;
  if (digitos.isEmpty()) return valor;
  // The places are counted in the part before the first semicolon. The options after it contain a
  // "0" of their own, which would make "000-###-#######;0;_" count 14 places instead of 13 and pad
  // one zero too many.
  const QString corpo = QString::fromStdString(mascara).section(';', 0, 0);
  int casas = 0;
  for (QChar c : corpo)
    if (c == '0' || c == '9' || c == '#') ++casas;
  // A number with more digits than the mask has places is printed as stored, since padding cannot
  // shorten it and the mask has no room for the rest.
  if (digitos.size() > casas) return valor;
  return db::FormatMaskText(mascara, digitos.rightJustified(casas, '0').toStdString());
}

// Turns an empty text element into one that prints a column of the current row. The campo given
// here must be one of the column names listed in btnProtocoloClick.
report::Elemento Valor(double x, double y, double largura, const std::string& campo) {
  report::Elemento e = Texto(x, y, largura, "");
  e.tipo = report::TipoElemento::Campo;
  e.campo = campo;
  return e;
}

// The frame carries no text; the layout adds its caption as a separate element on top of it.
report::Elemento Caixa(double x, double y, double largura, double altura) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Retangulo;
  e.x = x;
  e.y = y;
  e.largura = largura;
  e.altura = altura;
  return e;
}

}  // namespace

// Fills linhas with one row per title and relatorio with the layout that prints them. The columns
// of linhas must already be set up by the caller. On true Q_Protocolo is left open for the caller
// to close; on false there is nothing to print and the layout has not been touched.
bool T::PreparaProtocolo(report::Relatorio& relatorio, report::TabelaMemoria& linhas) {
  if (!MainTable) return false;
  // The query is a member that serves click after click, so it is closed before its database and
  // text are set again.
  Q_Protocolo.Close();
  Q_Protocolo.SetDatabase(&DataModule_Library->Database1);
  Q_Protocolo.Name = "Q_Protocolo";
  Q_Protocolo.SQL().SetText(kProtocolo);
  // The key is read from the row MainTable stands on at the moment of the click, which decides the
  // invoice printed.
  Q_Protocolo.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_Protocolo.Open();
  Q_Protocolo.Last();
  Q_Protocolo.First();
  if (Q_Protocolo.IsEmpty()) {
    // Closed here because the caller returns at once on false and does not reach its own Close.
    Q_Protocolo.Close();
    ui::MessageDlg("Não existe Protocolo a ser impresso!", ui::mtWarning, ui::mbOK);
    return false;
  }
  // The number masks of the company's country (read only when the configuration has its row).
  std::string mascaraNota, mascaraTitulo;
  const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
  // COUNT(*) gives a row even for an empty table, so the result is a plain 0 when there is no
  // configuration.
  bool temConfiguracao =
      DataModule_Library->Database1.Handle()->QueryValue("SELECT COUNT(*) FROM TALVO.CONFIG_TALVO").AsInteger() > 0;
  if (temConfiguracao) {
    // NULL is ruled out before the comparison. If either test fails both masks stay empty, and
    // Mascara then returns the numbers unchanged.
    if (!pais.IsNull() && pais.AsFloat() == 5860) {
      mascaraNota = "000-###-#######;0;_";
      // One place more than the invoice mask, 14 in all, for a last digit after the number: title
      // "1002000123-1" is padded to 00010020001231 and prints as 000-100-2000123-1.
      mascaraTitulo = "000-###-#######-#;0;";
    }
    // Any other country prints the title's number as it is ("#;0;").
  }
  for (; !Q_Protocolo.Eof(); Q_Protocolo.Next()) {
    // Gives a reference to a field of the current row, so the texts are built before Next moves
    // the cursor.
    auto c = [&](const char* n) -> const db::Field& { return Q_Protocolo.FieldByName(n); };
    const std::string banco = Trim(Texto(c("BANCO_FAV")));
    const std::string vendedor = Trim(Texto(c("NOME_VENDEDOR_FAV")));
    // Each further part brings its own separator and is added when it is not blank: "Rua A", "10"
    // and "Centro" give "Rua A, 10 - Centro", and without the number "Rua A - Centro". City,
    // branch and account below are joined in the same way.
    std::string endereco = Trim(Texto(c("ENDERECO")));
    if (!Trim(Texto(c("NUMERO"))).empty()) endereco += ", " + Trim(Texto(c("NUMERO")));
    if (!Trim(Texto(c("BAIRRO"))).empty()) endereco += " - " + Trim(Texto(c("BAIRRO")));
    std::string cidade = Trim(Texto(c("CIDADE")));
    if (!Trim(Texto(c("UF"))).empty()) cidade += "/" + Trim(Texto(c("UF")));
    if (!Trim(Texto(c("CEP"))).empty()) cidade += " CEP " + Trim(Texto(c("CEP")));
    std::string agencia = Trim(Texto(c("CODIGO_AGENCIA_FAV")));
    if (!Trim(Texto(c("DIGITO_AGENCIA_FAV"))).empty()) agencia += "-" + Trim(Texto(c("DIGITO_AGENCIA_FAV")));
    std::string conta = Trim(Texto(c("CONTA_CORRENTE_FORNECEDOR_FAV")));
    if (!Trim(Texto(c("DIGITO_CONTA_CORRENTE_FAV"))).empty()) conta += "-" + Trim(Texto(c("DIGITO_CONTA_CORRENTE_FAV")));
    // A NULL amount stays blank, whereas zero prints with its two decimals.
    const std::string valor = c("VALOR").IsNull() ? std::string() : db::FormatFloat("#,##0.00", c("VALOR").AsFloat());
    const std::string valorNota =
        c("VALOR_NOTA").IsNull() ? std::string() : db::FormatFloat("#,##0.00", c("VALOR_NOTA").AsFloat());
    // The values are matched to columns by position, so their order must stay that of campos in
    // btnProtocoloClick; a value added, removed or moved here needs the same change there. The
    // labels for seller, bank, branch and account are data too, so that a title without them
    // prints no lone label. A blank bank also blanks branch and account, even when those are
    // filled in.
    linhas.Adiciona({db::Value(Texto(c("CGC"))), db::Value(Texto(c("RAZAO_SOCIAL"))), db::Value(Texto(c("NOME_FANTASIA"))),
                     db::Value(endereco), db::Value(cidade), db::Value(Data(c("DATA_EMISSAO"))),
                     db::Value(Data(c("DATA_VENCIMENTO"))), db::Value(Inteiro(c("CODIGO_EMPRESA"))),
                     db::Value(Inteiro(c("CODIGO_EMPRESA_LOCAL"))),
                     db::Value(Mascara(mascaraTitulo, Trim(Texto(c("NUMERO_TITULO"))))),
                     db::Value(Inteiro(c("SEQUENCIAL_TITULO_PAGAR"))), db::Value(valor), db::Value(Texto(c("ESPECIE"))),
                     db::Value(Mascara(mascaraNota, Inteiro(c("NOTA_ENTRADA")))), db::Value(Data(c("DATA_ENTRADA"))),
                     db::Value(Texto(c("CATEGORIA"))), db::Value(valorNota), db::Value(Texto(c("NUMERO_TITULO_BANCO"))),
                     db::Value(Texto(c("OBSERVACAO"))), db::Value(vendedor.empty() ? "" : "Vendedor:"),
                     db::Value(vendedor), db::Value(banco.empty() ? "" : "Banco:"), db::Value(banco),
                     db::Value(banco.empty() ? "" : "Agência:"), db::Value(banco.empty() ? "" : agencia),
                     db::Value(banco.empty() ? "" : "Conta:"), db::Value(banco.empty() ? "" : conta)});
  }
  Q_Protocolo.First();

  report::Modelo& m = relatorio.modelo;
  // Clears the whole model, so it has to come before any title, page or band setting.
  m = {};
  m.titulo = "Protocolo de Pagamento";
  m.pagina.tamanho = "A4";
  // Taken after the page size is set, because the right-hand widths below are worked out from it.
  const double w = m.LarguraUtilMm();
  report::Banda& cab = m.cabecalhoPagina;
  cab.altura = 10;
  cab.elementos = {Texto(0, 1, w, "Protocolo de Pagamento", true, report::Alinhamento::Centro), Linha(8, w)};
  // One title per band; the rule between two titles of a page.
  report::Banda& d = m.detalhe;
  // In millimetres, like the positions. Two bands and the 10 mm header take 246 of the 297 mm of
  // an A4 sheet, so a third band does not fit on the same page.
  d.altura = 118;
  // Labels are fixed text except the ROTULO_ ones, which are fields because they can be blank.
  // Widths such as w - 170 need a usable width above 170. The three signature boxes share the
  // width with 3 mm gaps: with w = 180 each is 58 wide, starting at 0, 61 and 122, so the last
  // ends exactly at 180. Captions sit 17 mm below the top edge of a box, which leaves the space
  // above them for signing.
  d.elementos = {
      Texto(0, 2, 20, "CNPJ:", true),         Valor(20, 2, 50, "CGC"),
      Texto(72, 2, 22, "Fornecedor:", true),  Valor(94, 2, w - 94, "RAZAO_SOCIAL"),
      Texto(0, 8, 30, "Nome Fantasia:", true), Valor(30, 8, w - 30, "NOME_FANTASIA"),
      Texto(0, 14, 20, "Endereço:", true),    Valor(20, 14, w - 20, "ENDERECO"),
      Valor(20, 20, w - 20, "CIDADE"),
      Valor(0, 26, 20, "ROTULO_VENDEDOR"),    Valor(20, 26, w - 20, "NOME_VENDEDOR_FAV"),
      Texto(0, 34, 22, "Emissão:", true),     Valor(22, 34, 28, "DATA_EMISSAO"),
      Texto(54, 34, 26, "Vencimento:", true), Valor(80, 34, 28, "DATA_VENCIMENTO"),
      Texto(112, 34, 22, "Empresa:", true),   Valor(134, 34, 14, "CODIGO_EMPRESA"),
      Texto(150, 34, 14, "Local:", true),     Valor(164, 34, 14, "CODIGO_EMPRESA_LOCAL"),
      Valor(0, 40, 16, "ROTULO_BANCO"),       Valor(16, 40, 20, "BANCO_FAV"),
      Valor(40, 40, 18, "ROTULO_AGENCIA"),    Valor(58, 40, 30, "AGENCIA_FAV"),
      Valor(92, 40, 14, "ROTULO_CONTA"),      Valor(106, 40, 50, "CONTA_FAV"),
      Texto(0, 46, 18, "Título:", true),      Valor(18, 46, 60, "NUMERO_TITULO"),
      Texto(80, 46, 14, "Chave:", true),      Valor(94, 46, 30, "SEQUENCIAL_TITULO_PAGAR"),
      Texto(128, 46, 14, "Valor:", true),     Valor(142, 46, w - 142, "VALOR"),
      Texto(0, 52, 18, "Espécie:", true),     Valor(18, 52, 20, "ESPECIE"),
      Texto(40, 52, 14, "Nota:", true),       Valor(54, 52, 40, "NOTA_ENTRADA"),
      Texto(96, 52, 20, "Entrada:", true),    Valor(116, 52, 28, "DATA_ENTRADA"),
      Texto(146, 52, 24, "Valor Nota:", true), Valor(170, 52, w - 170, "VALOR_NOTA"),
      Texto(0, 58, 22, "Categoria:", true),   Valor(22, 58, w - 22, "CATEGORIA"),
      Texto(0, 64, 32, "Número Boleto:", true), Valor(32, 64, w - 32, "NUMERO_TITULO_BANCO"),
      Texto(0, 70, 30, "Observações", true),  Valor(0, 76, w, "OBSERVACAO"),
      Caixa(0, 88, w / 3 - 2, 22),            Texto(2, 105, w / 3 - 6, "Autorização", false, report::Alinhamento::Centro),
      Caixa(w / 3 + 1, 88, w / 3 - 2, 22),    Texto(w / 3 + 3, 105, w / 3 - 6, "Conferência", false, report::Alinhamento::Centro),
      Caixa(2 * w / 3 + 2, 88, w / 3 - 2, 22), Texto(2 * w / 3 + 4, 105, w / 3 - 6, "Recepção", false, report::Alinhamento::Centro),
      Linha(116, w),
  };
  relatorio.dados.Tabela("principal", linhas);
  return true;
}

void T::btnProtocoloClick(ui::Component*) {
  // The column names, in the order in which PreparaProtocolo adds the values of a row and spelled
  // as its layout asks for them.
  const char* const campos[] = {"CGC", "RAZAO_SOCIAL", "NOME_FANTASIA", "ENDERECO", "CIDADE", "DATA_EMISSAO",
                                "DATA_VENCIMENTO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO",
                                "SEQUENCIAL_TITULO_PAGAR", "VALOR", "ESPECIE", "NOTA_ENTRADA", "DATA_ENTRADA",
                                "CATEGORIA", "VALOR_NOTA", "NUMERO_TITULO_BANCO", "OBSERVACAO", "ROTULO_VENDEDOR",
                                "NOME_VENDEDOR_FAV", "ROTULO_BANCO", "BANCO_FAV", "ROTULO_AGENCIA", "AGENCIA_FAV",
                                "ROTULO_CONTA", "CONTA_FAV"};
  std::vector<report::CampoFonte> colunas;
  for (const char* c : campos) colunas.emplace_back(c);
  // Declared before relatorio, so the rows are still there when the report that was given them is
  // destroyed.
  report::TabelaMemoria linhas(colunas);
  report::Relatorio relatorio;
  // When this fails the query is not left open, so returning needs no clean-up.
  if (!PreparaProtocolo(relatorio, linhas)) return;
  relatorio.Visualiza();
  // Ends the query that PreparaProtocolo left open, once the preview call has returned.
  Q_Protocolo.Close();
}
