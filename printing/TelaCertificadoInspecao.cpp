/*
 * Prints the closing blocks of the inspection certificate and of several transit guides on
 * RDprint1, and holds the null-tolerant column readers they use. Nearly everything passes through
 * the form: the blocks read its edits, the current row of Q_Relatorio, the totals and the DIVERSOS
 * flag. VerificaDiversos has to run before a block that prints consignee or destination, because
 * those texts depend on its decision. The setting calculo_faturamento switches the sanitary
 * certificate and the Zembra and Ostreva guides between two sets of positions and sources. None of
 * the blocks changes the page.
 */
#include "printing/TelaCertificadoInspecao.h"

#include <QString>

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"

namespace certificado {

std::string Txt(db::Query& q, const char* coluna) {
  // A closed or empty query has no current row, so this test comes before the field is touched.
  if (!q.Active() || q.IsEmpty()) return std::string();
  const db::Field& c = q.FieldByName(coluna);
  return c.IsNull() ? std::string() : c.AsString();
}

double Num(db::Query& q, const char* coluna) {
  if (!q.Active() || q.IsEmpty()) return 0;
  const db::Field& c = q.FieldByName(coluna);
  return c.IsNull() ? 0 : c.AsFloat();
}

db::TDateTime Data(db::Query& q, const char* coluna) {
  if (!q.Active() || q.IsEmpty()) return 0;
  const db::Field& c = q.FieldByName(coluna);
  // 0 stands for "no date", and callers have to test for it.
  return c.IsNull() ? 0 : c.AsDateTime();
}

}  // namespace certificado

namespace {

using F = TF_CertificadoInspecao;
using certificado::Txt;

// Read from the configuration on each call, so a block keeps the answer in a local. A setting that
// is null or holds another text selects the other form.
bool MetodoC() {
  const db::Value v = LeConfiguracao("calculo_faturamento");
  return !v.IsNull() && v.AsString() == "METODO_C";
}

// Only the value 1 turns the company data on; null counts as off. Unlike Txt this does not test
// the query first, so it must be open on the company's row.
bool ImprimeDadosCertificado(F& f) {
  const db::Field& c = f.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO");
  return !c.IsNull() && c.AsInteger() == 1;
}


// Text at (line, Col + column), condensed unless told.
void Imp(F& f, int linha, int coluna, const std::string& texto, print::TipoFonte fonte = print::comp17) {
  // f.Col shifts a whole block sideways without touching its columns, and ListaSIF uses the same
  // field to step from number to number.
  f.RDprint1.ImpF(linha, f.Col + coluna, texto, {fonte});
}

// Fixed width keeps the decimals of different weights under each other: 1234.5 formats to nine
// characters and gets six blanks in front.
std::string Peso(double v) { return AlinhaDireita(db::FormatFloat(",0.000", v), 15); }
std::string Qtde(double v, int largura) { return AlinhaDireita(db::FormatFloat(",0.00", v), largura); }
std::string Graus(F& f) { return f.edGrau1->Text() + " " + f.edGrau2->Text(); }
std::string Notas(F& f) { return !f.edit_notas->Text().empty() ? f.edit_notas->Text() : Txt(f.Q_Relatorio, "NOTAS"); }
std::string Vias(F& f) { return db::FormatFloat("00", f.edVias->Value()); }

// The transfer page's edit when the split is ticked, else the report's column.
std::string Transferencia(F& f, ui::Edit* edit, const char* coluna) {
  // When the box is ticked the edit counts even if it is empty; there is no fall back to the
  // report.
  return f.CheckBox2->Checked() ? edit->Text() : Txt(f.Q_Relatorio, coluna);
}

// A typed name wins over DIVERSOS, and DIVERSOS over the first consignee. The last choice comes
// from the form and not from the current row, so Consignatario_Ini must be set beforehand.
std::string Consignatario(F& f) {
  if (!f.edit_consignatario->Text().empty()) return f.edit_consignatario->Text();
  return f.ImprimeDiversos ? "DIVERSOS" : f.Consignatario_Ini;
}
std::string Destino(F& f) {
  if (!f.edit_destino->Text().empty()) return f.edit_destino->Text();
  // Unlike the consignee, the last choice here is the current row of the report.
  return f.ImprimeDiversos ? "DIVERSOS" : Txt(f.Q_Relatorio, "DESTINO");
}

std::string HoraLacre(F& f) {
  const db::TDateTime t = f.DezeziDateTimeEdit3->Time();
  // A time of 0 means nothing was entered and gives an empty text instead of a clock time.
  return t != 0 ? db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, t) : std::string();
}

// Each SIF of Q_SIF after its prefix, five columns apart, from the column
// given; Col is moved per number and given back on every path.
void ListaSIF(F& f, int linha, int coluna, const std::string& prefixo) {
  // The destructor puts Col back even when the query or the printer throws; otherwise the rest of
  // the block would print shifted.
  struct Restaura {
    F& f;
    int col;
    ~Restaura() { f.Col = col; }
  } restaura{f, f.Col};
  // Closed and reopened so that the list reflects the orders selected now, not those of an earlier
  // run.
  f.Q_SIF.Close();
  f.Q_SIF.Open();
  for (f.Q_SIF.First(); !f.Q_SIF.Eof(); f.Q_SIF.Next()) {
    Imp(f, linha, coluna, prefixo + Txt(f.Q_SIF, "SIF"));
    // With coluna 50 and Col 0, three numbers start at columns 50, 55 and 60. Prefix and number
    // together have five columns before the next one begins.
    f.Col += 5;
  }
}

// The certificate observation in two lines of 82 characters.
void Observacao(F& f, int linha, int coluna) {
  // Cut as a QString because the limit counts characters: in UTF-8 an accented letter takes two
  // bytes, and a byte cut could split it.
  QString obs = QString::fromStdString(Txt(f.Q_Relatorio, "OBSERVACAO_CERTIFICADO"));
  if (obs.trimmed().isEmpty()) return;
  Imp(f, linha, coluna, F::RemoveChar(f, obs.left(82).trimmed().toStdString()));
  // The second line takes characters 83 to 164; text after that is not printed. If the remainder
  // is blank, the line is left untouched.
  obs = obs.mid(82);
  if (!obs.trimmed().isEmpty()) Imp(f, linha + 1, coluna, F::RemoveChar(f, obs.left(82).trimmed().toStdString()));
}

// Carries the year in four and in two digits, because the forms differ in which one they print.
struct Data {
  std::string dia, mes, ano, ano2;
};
// The two-digit year is the remainder by 100 padded with zeros, so 2005 gives "05".
Data PartesData(db::TDateTime d) {
  const TDataHoraDecomposta p = DecompoeDataHora(d);
  return {db::FormatDateTime("dd", d), MesPorExtenso(p.Mes), db::FormatDateTime("yyyy", d),
          db::FormatFloat("00", p.Ano % 100)};
}

// Replaces the totals of the whole selection with those of the current page. It must run before
// the totals are printed, and the earlier values are lost.
void CopiaTotaisPagina(F& f) {
  f.Total_Quantidade = f.Total_Pagina_Qtde;
  f.Total_Peso = f.Total_Pagina_Peso;
}

// The Zembra and Ostreva guide blocks differ only by their lines and a few columns.
struct PosicoesGuia {
  // Filled by position in the two callers, so a field added or moved here shifts the numbers after
  // it without a compile error. The names ending in M serve METODO_C, those ending in N the other
  // form.
  int serie, linhaEmbarque, linhaMarca, linhaOrigem, linhaTransporte, linhaLacre, linhaHora;
  int linhaViasM, linhaViasN, linhaObs;
  int linhaDataM, cidadeM, diaM, mesM, anoM;
  int sifN, sifListaN;  // "S.I.F." and its list outside METODO_C
};

void TotaisGuiaZembraOstreva(F& f, const PosicoesGuia& p) {
  const bool m = MetodoC();
  if (m) CopiaTotaisPagina(f);
  Imp(f, 23, 25, Notas(f));
  Imp(f, 23, p.serie, f.edSerie->Text());
  Imp(f, 23, 71, Peso(f.Total_Peso));
  Imp(f, 23, 92, Qtde(f.Total_Quantidade, 9));
  Imp(f, 23, 107, Graus(f));
  Imp(f, p.linhaEmbarque, 31, Transferencia(f, f.edtPontoEmbarque, "PONTO_EMBARQUE"));
  Imp(f, p.linhaEmbarque, 95, Transferencia(f, f.edtRemetente, "REMETENTE"));
  Imp(f, p.linhaMarca, 28, Transferencia(f, f.edtMarca, "MARCA"));
  Imp(f, p.linhaMarca, 98, Consignatario(f));
  // With the split ticked the typed origin is printed in both forms. Without it only METODO_C
  // prints an origin text; the other form leaves just the SIF list on that line.
  if (f.CheckBox2->Checked()) {
    Imp(f, p.linhaOrigem, 39, f.edtEstabelecimentoOrigem->Text());
  } else if (m) {
    const std::string origem = Txt(f.Q_Relatorio, "ESTABELECIMENTO_ORIGEM");
    // Without an origin in the report the text is built from brand and SIF, for instance brand X
    // and SIF 12 give "X - S.I.F 12".
    Imp(f, p.linhaOrigem, 39,
        !origem.empty() ? origem : Txt(f.Q_Relatorio, "MARCA") + " - S.I.F " + Txt(f.Q_Relatorio, "SIF"));
  }
  if (m) {
    // The comma before each number continues the origin text that stands on the same line.
    ListaSIF(f, p.linhaOrigem, 52, ",");
  } else {
    Imp(f, p.linhaOrigem, p.sifN, "S.I.F.");
    ListaSIF(f, p.linhaOrigem, p.sifListaN, " ");
  }
  Imp(f, p.linhaOrigem, 97, Transferencia(f, f.edtEmbarcador, "EMBARCADOR"));
  Imp(f, p.linhaTransporte, 30, Txt(f.Q_Relatorio, "MEIO_TRANSPORTE"));
  Imp(f, p.linhaTransporte, 92, Destino(f));
  Imp(f, p.linhaLacre, 96, Txt(f.Q_Relatorio, "NUMERO_LACRE"));
  Imp(f, p.linhaHora, 40, HoraLacre(f));
  if (m) {
    Imp(f, p.linhaViasM, 80, Vias(f));
    // Takes linhaObs and the line after it: 30 and 31 on the Zembra guide, just above its date on
    // 32.
    Observacao(f, p.linhaObs, 15);
  } else {
    Imp(f, p.linhaViasN, 75, Vias(f));
  }
  // The guides carry the day of printing, taken from Hoje so that it can be fixed, and not the
  // invoice's issue date.
  const Data d = PartesData(f.Hoje());
  const std::string cidade = AlinhaDireita(Txt(f.Q_Relatorio, "CIDADE"), 24);
  if (m) {
    Imp(f, p.linhaDataM, p.cidadeM, cidade, print::normal);
    Imp(f, p.linhaDataM, p.diaM, d.dia, print::normal);
    Imp(f, p.linhaDataM, p.mesM, d.mes, print::normal);
    Imp(f, p.linhaDataM, p.anoM, d.ano, print::normal);
  } else {
    // These positions are the same for Zembra and Ostreva, so they are not part of the struct.
    Imp(f, 33, 45, cidade, print::normal);
    Imp(f, 33, 86, d.dia, print::normal);
    Imp(f, 33, 96, d.mes, print::normal);
    Imp(f, 34, 125, d.ano, print::normal);
  }
}

}  // namespace

void TF_CertificadoInspecao::VerificaDiversos(F& f) {
  // Under METODO_C the starting values come from the Primeiro fields; otherwise the caller must
  // have set them.
  if (MetodoC()) {
    f.Consignatario_Ini = f.Consignatario_Primeiro;
    f.Destino_Ini = f.Destino_Primeiro;
  }
  // The Fim fields follow the current row on every call, even after the decision has been made.
  f.Consignatario_Fim = Txt(f.Q_Relatorio, "CONSIGNATARIO");
  f.Destino_Fim = Txt(f.Q_Relatorio, "DESTINO");
  // The first call decides for the whole job, so the flag has to be false again before the next
  // one.
  if (f.ChecouDiversos) return;
  // Both texts must differ and at least two orders be selected. Two clients in the same city share
  // a destination, so the result stays false and the first consignee is printed.
  f.ImprimeDiversos =
      f.Consignatario_Ini != f.Consignatario_Fim && f.Destino_Ini != f.Destino_Fim && f.QtdePedidos >= 2;
  f.ChecouDiversos = true;
}

std::string TF_CertificadoInspecao::RemoveChar(F&, const std::string& texto) { return certificado::RemoveChar(texto); }

// Works character by character, so the length is kept and a CR LF pair becomes two blanks. Without
// it a line break inside a text would reach the printer.
std::string certificado::RemoveChar(const std::string& texto) {
  std::string r = texto;
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

void TF_CertificadoInspecao::GravaDocumentoLotes(F& f, LotesDocumento forma, int pedido, int produto,
                                                 const char* marca, bool marcaNoUpdate) {
  // Items 1 and 2 of the radio group, both certificates, are stored alike as "C".
  const std::string tipo = f.DezeziRadioGroup1->ItemIndex() == 0 ? "G" : "C";
  // The blank after the marker keeps it apart from the next word; a null marker adds nothing to
  // the statement.
  const std::string m = marca ? std::string(marca) + " " : std::string();
  // Runs on the report's database through a query of its own, which leaves the rows of Q_Relatorio
  // where they are.
  db::Query q(f.Q_Relatorio.GetDatabase());
  // The subselect finds the batches through company, order, item and item batch. Its last join,
  // E.SIF = LE.CODIGO_SIF, is what leaves out goods from other plants. The selection form relies
  // on the rows under key 0 of CLAUSULA_IN still being there.
  q.SQL().SetText("UPDATE " + (marcaNoUpdate ? m : std::string()) +
                  "TALVO_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"
                  " NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"
                  " WHERE ID_LOTE_ENTRADA IN (SELECT " + m + "LE.ID_LOTE_ENTRADA" + std::string(
                              "  FROM TALVO_FIS.EMPRESA E, TALVO_VEN.PEDIDO P, TALVO_VEN.ITEM_PEDIDO IP,"
                              "       TALVO_VEN.ITEM_PEDIDO_LOTE IPL, TALVO_PCP.LOTE_ENTRADA LE"
                              " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                              "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                              "   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"
                              "   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"
                              "   AND E.SIF = LE.CODIGO_SIF") +
                  (forma == LotesDocumento::Selecao
                       ? "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0))"
                       : "   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                         "   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"));
  q.ParamByName("TIPO_DOCUMENTO").SetAsString(tipo);
  q.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(f.NumeroDocumento);
  // The order and product parameters exist only in the text built for Item, so they are bound only
  // in that case.
  if (forma == LotesDocumento::Item) {
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(pedido);
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsInteger(produto);
  }
  q.ExecSQL();
}

void TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoZembra(F& f) {
  TotaisGuiaZembraOstreva(f, {55, 24, 25, 26, 27, 28, 28, 29, 29, 30, 32, 25, 77, 95, 126, 45, 50});
}

void TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoOstreva(F& f) {
  TotaisGuiaZembraOstreva(f, {49, 26, 27, 28, 29, 30, 31, 31, 32, 32, 34, 45, 90, 100, 130, 52, 58});
}

// Has no METODO_C branch and copies no page totals, so the caller must have put the right sums
// into Total_Peso and Total_Quantidade. The transfer split is ignored as well: the texts come from
// the report, and the brand is fixed.
void TF_CertificadoInspecao::ImprimeTotaisGuiaTransito(F& f) {
  db::Query& r = f.Q_Relatorio;
  Imp(f, 22, 25, Notas(f));
  Imp(f, 22, 49, f.edSerie->Text());
  Imp(f, 22, 71, Peso(f.Total_Peso));
  Imp(f, 22, 92, Qtde(f.Total_Quantidade, 9));
  Imp(f, 22, 107, Graus(f));
  Imp(f, 25, 31, Txt(r, "PONTO_EMBARQUE"));
  Imp(f, 25, 95, Txt(r, "REMETENTE"));
  Imp(f, 26, 31, "OSTREVA");
  Imp(f, 26, 95, Consignatario(f));
  const std::string origem = Txt(r, "ESTABELECIMENTO_ORIGEM");
  // The origin falls back to the fixed brand with the row's SIF when the report has none.
  Imp(f, 28, 31, !origem.empty() ? origem : "OSTREVA - S.I.F " + Txt(r, "SIF"));
  Imp(f, 28, 95, Txt(r, "EMBARCADOR"));
  Imp(f, 29, 30, Txt(r, "MEIO_TRANSPORTE"));
  Imp(f, 29, 95, Destino(f));
  Imp(f, 30, 40, Txt(r, "HORA_LACRE"));
  Imp(f, 31, 40, HoraLacre(f));
  Imp(f, 31, 96, Txt(r, "NUMERO_LACRE") + " / S.I.F " + Txt(r, "SIF"));
  Imp(f, 33, 71, Vias(f));
  const Data d = PartesData(f.Hoje());
  Imp(f, 36, 48, AlinhaDireita(Txt(r, "CIDADE"), 24), print::normal);
  Imp(f, 36, 92, d.dia, print::normal);
  Imp(f, 36, 104, d.mes, print::normal);
  Imp(f, 36, 134, d.ano2, print::normal);
}

// Same fields as ImprimeTotaisGuiaTransito on another form, except that the brand follows the
// transfer split.
void TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoQuarne(F& f) {
  db::Query& r = f.Q_Relatorio;
  Imp(f, 27, 26, Notas(f));
  Imp(f, 27, 53, f.edSerie->Text());
  Imp(f, 27, 80, Peso(f.Total_Peso));
  Imp(f, 27, 101, Qtde(f.Total_Quantidade, 9));
  Imp(f, 27, 116, Graus(f));
  Imp(f, 29, 40, Txt(r, "PONTO_EMBARQUE"));
  Imp(f, 29, 104, Txt(r, "REMETENTE"));
  Imp(f, 30, 40, Transferencia(f, f.edtMarca, "MARCA"));
  Imp(f, 30, 104, Consignatario(f));
  const std::string origem = Txt(r, "ESTABELECIMENTO_ORIGEM");
  Imp(f, 31, 40, !origem.empty() ? origem : " - S.I.F " + Txt(r, "SIF"));
  Imp(f, 31, 104, Txt(r, "EMBARCADOR"));
  Imp(f, 32, 39, Txt(r, "MEIO_TRANSPORTE"));
  Imp(f, 32, 104, Destino(f));
  Imp(f, 33, 49, Txt(r, "HORA_LACRE"));
  Imp(f, 33, 49, HoraLacre(f));
  Imp(f, 33, 105, Txt(r, "NUMERO_LACRE") + " / S.I.F " + Txt(r, "SIF"));
  Imp(f, 34, 89, Vias(f));
  const Data d = PartesData(f.Hoje());
  Imp(f, 40, 49, AlinhaDireita(Txt(r, "CIDADE"), 24), print::normal);
  Imp(f, 40, 99, d.dia, print::normal);
  Imp(f, 40, 113, d.mes, print::normal);
  Imp(f, 40, 143, d.ano2, print::normal);
}

// Two independent switches, METODO_C and the company data parameter, give four variants of the
// page. The numbered steps test them again and again because the variants share some lines and
// differ in others.
void TF_CertificadoInspecao::ImprimeTotaisCertificadoSanitario(F& f) {
  db::Query& r = f.Q_Relatorio;
  const bool m = MetodoC();
  const bool dados = ImprimeDadosCertificado(f);
  // 1. totals and first line
  if (m) {
    // Comes first so that the lines below print the sums of this page.
    CopiaTotaisPagina(f);
    Imp(f, 22, 80, "Totais");
    Imp(f, 22, 88, Peso(f.Total_Peso));
    Imp(f, 22, 107, Qtde(f.Total_Quantidade, 12));
    Imp(f, 23, 25, Notas(f));
    Imp(f, 23, 75, f.edSerie->Text());
    Imp(f, 23, 129, Graus(f));
    Imp(f, 24, 5, f.edObsGeral->Text(), print::expandido);
    Imp(f, 25, 28, Transferencia(f, f.edtPontoEmbarque, "PONTO_EMBARQUE"));
    // The split's sender wins over the typed one, and that over the report.
    Imp(f, 25, 92,
        f.CheckBox2->Checked()               ? f.edtRemetente->Text()
        : !f.edit_remetente->Text().empty() ? f.edit_remetente->Text()
                                             : Txt(r, "REMETENTE"));
  } else {
    Imp(f, 23, 30, Notas(f));
    Imp(f, 23, 60, f.edSerie->Text());
    Imp(f, 23, 77, Peso(f.Total_Peso));
    Imp(f, 23, 97, Qtde(f.Total_Quantidade, 10));
    Imp(f, 23, 113, Graus(f));
    Imp(f, 25, 15, f.edObsGeral->Text(), print::expandido);
  }
  // 2. company data
  if (dados) {
    Imp(f, 26, 37, Txt(f.Q_Empresa, "CIDADE"));
    if (!m) Imp(f, 26, 103, Txt(f.Q_Empresa, "NOME_EMPRESA"));
  }
  // 3. brand, consignee and more
  if (m) {
    // Without the split the brand is a constant here, whereas the other form reads it from the
    // report.
    Imp(f, 26, 27, f.CheckBox2->Checked() ? f.edtMarca->Text() : "OSTREVA");
    Imp(f, 26, 96, Consignatario(f));
    Imp(f, 27, 36, Transferencia(f, f.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
    Imp(f, 27, 93, Transferencia(f, f.edtEmbarcador, "EMBARCADOR"));
  } else {
    Imp(f, 27, 33, Transferencia(f, f.edtMarca, "MARCA"));
    Imp(f, 27, 103, Consignatario(f));
  }
  // 4. the report's SIF
  if (dados) {
    Imp(f, 28, 47, "S.I.F. " + Txt(r, "SIF"));
    if (!m) Imp(f, 28, 103, Txt(f.Q_Empresa, "NOME_EMPRESA"));
  }
  // 5. SIF list
  if (m) {
    Imp(f, 27, 52, "S.I.F.");
    ListaSIF(f, 27, 58, " ");
  } else {
    ListaSIF(f, 28, 52, " ");
  }
  // 6.-7. means of transport and destination
  if (m) {
    Imp(f, 28, 27, Txt(r, "MEIO_TRANSPORTE"));
    Imp(f, 28, 88, Destino(f));
    Observacao(f, 29, 74);
  } else {
    if (dados)
      Imp(f, 29, 39, "Rodoviário - " + Txt(r, "MEIO_TRANSPORTE"));
    else
      Imp(f, 29, 35, Txt(r, "MEIO_TRANSPORTE"));
    Imp(f, 29, 96, Destino(f));
  }
  // 9. seal and copies
  const bool vias = f.edVias->Value() > 0;
  if (m) {
    Imp(f, 29, 39, HoraLacre(f));
    Imp(f, 30, 20, Txt(r, "NUMERO_LACRE"));
    // The certificate leaves the field blank for zero copies, while the guides print "00".
    if (vias) Imp(f, 31, 93, Vias(f));
  } else {
    Imp(f, 30, 47, HoraLacre(f));
    Imp(f, 30, 100, Txt(r, "NUMERO_LACRE"));
    if (vias) Imp(f, 31, 87, Vias(f));
  }
  // 10. place and date of issue
  const db::TDateTime digitada = f.edit_data_emissao->IsEmpty() ? 0 : f.edit_data_emissao->Date();
  const db::Field& emissao = r.FieldByName("DATA_EMISSAO");
  // A typed issue date replaces the report's. With neither of them 0 goes on to PartesData.
  const db::TDateTime data = digitada > 0 ? digitada : (emissao.IsNull() ? 0 : emissao.AsDateTime());
  const Data d = PartesData(data);
  const auto normal = print::normal;
  // With company data on, the city was already printed in step 2, so only the date is left.
  if (dados) {
    // The METODO_C columns lie ten to the left of the others: 84 against 94, 96 against 106, 125
    // against 135.
    Imp(f, 34, m ? 84 : 94, d.dia, normal);
    Imp(f, 34, m ? 96 : 106, d.mes, normal);
    Imp(f, 34, m ? 125 : 135, d.ano, normal);
  } else if (m) {
    Imp(f, 33, 71, Txt(f.Q_Empresa, "CIDADE"), normal);
    Imp(f, 33, 109, d.dia, normal);
    Imp(f, 33, 121, d.mes, normal);
    Imp(f, 33, 150, d.ano, normal);
  } else {
    Imp(f, 34, 55, Txt(f.Q_Empresa, "CIDADE"), normal);
    Imp(f, 34, 94, d.dia, normal);
    Imp(f, 34, 106, d.mes, normal);
    Imp(f, 34, 135, d.ano, normal);
  }
}
