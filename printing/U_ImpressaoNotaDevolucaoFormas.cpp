// The return-invoice forms of the Vessaro firm (its own, which hands
// companies 4 and 5 to its plants), its plants Selbra and Dunqui, Solamira,
// the Continuo entry (4 to Selbra, any other to Dunqui), Lindavar and Pirelto,
// and the forms that ask the screen's print dialog first and number under
// form control, Ostreva and KalumboNorte; Bralmira and BralmiraNovo, numbered
// at print time over pages with carried totals. Every form prints
// the same blocks in the same order; the tables below are the forms, a zero
// line or column leaves a field out.
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "foundation/LibraryApplication.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaAvulsaBralmira.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

// Goes through Mascara for the money fields. Amounts a form prints without reading a column are
// written as the literal "0,00" instead, so a change of mask does not reach those.
constexpr const char* kMoeda = "###,###,##0.00";

// A print position, line then column. Only the line decides whether the field exists, so a default
// Pos{} means the form does not have it.
struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// One form as data: page, queries, coordinates and masks. Compoe and the blocks it calls read it
// and never change it, so one instance can serve every print. A member left at its default is
// either a field the form lacks or the common width or mask.
struct Forma {
  impressao::Pagina pagina;
  nota_devolucao::Consultas consultas;
  // Handed to VerificaLimite and compared with n.contador, which counts item rows and, in Compoe,
  // the observation lines as well. It must fit the room between `base` and lImpostos.
  int limite = 20;
  // header
  Pos xx, numero, natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf,
      inscricao, hora;
  // Prints the nature of the operation in comp17 type instead of the page's own font.
  bool naturezaComp17 = false;
  bool numeroInteiro = false;  // the number as its shortest text, not "000000"
  // items (columns; 0 leaves the field out)
  int base = 0;  // the line before the first row
  // Width and mask go together: the mask formats the number and largCodigo is the width handed to
  // RetRec. Solamira changes both to five digits.
  int cCodigo = 0, largCodigo = 7;
  const char* mascaraCodigo = "#######";
  int largDescricao = 40, largPeso = 7;
  const char* mascaraAliquota = "#0.0";
  int cDescricao = 0, cQuantidade = 0, cClassificacao = 0, cSituacao = 0, cUnidade = 0, cPeso = 0, cUnitario = 0,
      cTotal = 0, cAliquota = 0, cRotuloDesconto = 0, cValorDesconto = 0, cTexto = 0;
  // observation pieces
  int larguraObservacao = 141, cObservacao = 11;
  // tax box and totals
  int lImpostos = 0, lTotais = 0;
  // These columns belong to line lImpostos and the next group to line lTotais. A form that sets a
  // column must set its line too, because the column overload of Imp tests only the column.
  int cBase = 0, cIcms = 0, cBaseSt = 0, cIcmsSt = 0, cProdutos = 0;
  int cFrete = 0, cSeguro = 0, cDespesas = 0, cIpi = 0, cTotalNota = 0;
  // carrier and volumes
  Pos transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, bruto, liquido;
  const char* mascaraPesoTotal = "#,##0.000";
  bool pesoAlinhado = true;  // the weights right-aligned in 9
  // the returned invoices: header on line inicio, invoices below it while the line is before fim
  int referenciaInicio = 0, referenciaFim = 0, cReferencia = 0;
  // the lower stub: the number again and (Selbra) the product rows from line stubItens + 1
  Pos numeroStub;
  int stubItens = 0;
};

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;
// Tests the line, so callers may pass any Pos without asking first. The text argument is still
// evaluated when the field is absent, which matters where it reads a query column.
void Imp(print::ImpressoraMatricial& rd, const Pos& p, const std::string& texto) {
  if (p.Usada()) rd.Imp(p.l, p.c, texto);
}
// Tests the column only. The line comes from the running item row or from the form's box lines and
// is taken as valid.
void Imp(print::ImpressoraMatricial& rd, int linha, int coluna, const std::string& texto) {
  if (coluna > 0) rd.Imp(linha, coluna, texto);
}
// Trims spaces only; tabs and line breaks stay. A text of nothing but spaces becomes empty, which
// is what ends the loop in Observacao before its first line.
std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A product code through the form's mask; a code that is not a number as stored.
std::string Codigo(const std::string& codigo, const char* mascara) {
  // The trimmed text is used only for the conversion. A numeric code reaches the mask as a value,
  // so "0012" is formatted as 12, while a code such as "A12" comes back untouched with its spaces.
  double v = 0;
  return db::TryStrToFloat(Apara(codigo), v) ? Mascara(mascara, v) : codigo;
}

using nota_devolucao::RotuloDesconto;

// Prints the fields at fixed positions and leaves n.linha and n.contador alone, so its place
// relative to the item block is free. Fields needing another type size go through ImpF and test
// Usada() themselves, since the Imp overloads cover plain text only.
void Cabecalho(NotaDevolucao& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.xx, "XX");
  if (f.numero.Usada())
    rd.ImpF(f.numero.l, f.numero.c, f.numeroInteiro ? n.NumeroInteiro() : n.NumeroImpresso(), {print::expandido});
  if (f.natureza.Usada()) {
    if (f.naturezaComp17)
      rd.ImpF(f.natureza.l, f.natureza.c, n.DescricaoNatureza(), {print::comp17});
    else
      rd.Imp(f.natureza.l, f.natureza.c, n.DescricaoNatureza());
  }
  Imp(rd, f.codigoNatureza, n.Texto("CODIGO_NATUREZA_OPERACAO"));
  Imp(rd, f.nome, n.Texto("RAZAO_SOCIAL_CLIENTE"));
  Imp(rd, f.documento, n.DocumentoCliente());
  Imp(rd, f.emissao, n.Data("DATA_EMISSAO"));
  Imp(rd, f.endereco, n.Texto("ENDERECO_CLIENTE"));
  Imp(rd, f.bairro, n.Texto("BAIRRO_CLIENTE"));
  Imp(rd, f.cep, n.Texto("CEP_CLIENTE"));
  Imp(rd, f.entrada, n.Data("DATA_ENTRADA"));
  Imp(rd, f.cidade, n.Texto("CIDADE_CLIENTE"));
  Imp(rd, f.fone, n.Texto("FONE_CLIENTE"));
  Imp(rd, f.uf, n.Texto("UF_CLIENTE"));
  Imp(rd, f.inscricao, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  // Tested before the call and not inside Imp, because the argument would read HORA_ENTRADA either
  // way. Solamira switches horaEntrada off in its queries and leaves this position unset.
  if (f.hora.Usada()) Imp(rd, f.hora, n.Texto("HORA_ENTRADA"));
}

// Walks the item query and prints three kinds of row: a product, a discount (neither product nor
// observation) and a note (observation only). It leaves n.linha on the last line used and
// n.contador at the number of rows, and both are needed by the steps that follow.
void BlocoItens(NotaDevolucao& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  n.linha = f.base;
  n.contador = 0;
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    ++n.linha;
    // Each query row counts once, whatever its kind and even when the form has no column for its
    // content.
    ++n.contador;
    const int l = n.linha;
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      Imp(rd, l, f.cCodigo, RetRec(Codigo(Campo(i, "CODIGO_PRODUTO"), f.mascaraCodigo), f.largCodigo));
      Imp(rd, l, f.cDescricao, Copia(Campo(i, "DESCRICAO_PRODUTO"), 1, f.largDescricao));
      Imp(rd, l, f.cQuantidade, RetRec(Mascara("00#.###", Numero(i, "QUANTIDADE")), 7));
      Imp(rd, l, f.cClassificacao, Copia(Campo(i, "CLASSIFICACAO_FISCAL"), 1, 5));
      Imp(rd, l, f.cSituacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
      Imp(rd, l, f.cUnidade, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      Imp(rd, l, f.cPeso, RetRec(Mascara("#,###,###.000", Numero(i, "PESO")), f.largPeso));
      Imp(rd, l, f.cUnitario, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
      Imp(rd, l, f.cTotal, RetRec(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 10));
      // No ICMS-group row for the client's region: the rate stays empty.
      if (!Nulo(i, "ALIQUOTA_ICMS")) Imp(rd, l, f.cAliquota, Mascara(f.mascaraAliquota, Numero(i, "ALIQUOTA_ICMS")));
    } else if (Nulo(i, "OBSERVACAO")) {
      // The label prints for any discount row, but the amount only when it is above zero, so a
      // discount of 0 shows its text alone.
      Imp(rd, l, f.cRotuloDesconto, Copia(RotuloDesconto(i), 1, 40));
      const double desconto = Numero(i, "VALOR_DESCONTO");
      if (desconto > 0) Imp(rd, l, f.cValorDesconto, RetRec(Mascara("#,0.00;0", desconto), 10));
    } else {
      // The helper gets a throwaway counter, so its own line count never reaches n.contador: a
      // note counts as the one row already added above.
      int semContagem = 0;
      ImprimeTextoLinhas(rd, n.linha, semContagem, Campo(i, "OBSERVACAO"), f.cTexto);
    }
  }
}

// Continues from the line where BlocoItens stopped and cuts the joined observation into pieces of
// larguraObservacao. With a width of 141, a text of 300 characters takes three lines of 141, 141
// and 18 and adds 3 to n.contador. The empty line moves n.linha but is not counted.
void Observacao(NotaDevolucao& n, const Forma& f) {
  ++n.linha;  // one line stays empty
  std::string texto = Apara(JuntaLinhas(n.Texto("OBSERVACOES")));
  // larguraObservacao must stay above zero. With 0 the remainder would be the whole text again and
  // the loop would not end.
  while (!texto.empty()) {
    ++n.linha;
    ++n.contador;
    n.rd.Imp(n.linha, f.cObservacao, Copia(texto, 1, f.larguraObservacao));
    // The length asked for is larger than what remains after the cut, which simply takes
    // everything to the end; once nothing remains the text is empty and the loop stops.
    texto = Copia(texto, f.larguraObservacao + 1, Comprimento(texto));
  }
}

// Prints two rows of amounts at the form's fixed lines, independent of how far the items went.
// That is why the row limit has to keep items and observation above lImpostos.
void Totais(NotaDevolucao& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  const auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, n.Valor(coluna)); };
  // The two substitution columns are read only when the form's queries were asked for them;
  // otherwise the boxes show a literal zero and n.Valor is not called for them.
  const bool st = f.consultas.substituicao;
  Imp(rd, f.lImpostos, f.cBase, dinheiro("BASE_ICMS"));
  Imp(rd, f.lImpostos, f.cIcms, dinheiro("IMPOSTO_ICMS"));
  Imp(rd, f.lImpostos, f.cBaseSt, st ? dinheiro("BASE_ICMS_SUBSTITUICAO") : "0,00");
  Imp(rd, f.lImpostos, f.cIcmsSt, st ? dinheiro("IMPOSTO_ICMS_SUBSTITUICAO") : "0,00");
  Imp(rd, f.lImpostos, f.cProdutos, dinheiro("TOTAL_PRODUTOS"));
  Imp(rd, f.lTotais, f.cFrete, dinheiro("FRETE"));
  Imp(rd, f.lTotais, f.cSeguro, "0,00");
  Imp(rd, f.lTotais, f.cDespesas, dinheiro("DESPESAS_ACESSORIAS"));
  Imp(rd, f.lTotais, f.cIpi, dinheiro("VALOR_TOTAL_IPI"));
  Imp(rd, f.lTotais, f.cTotalNota, dinheiro("VALOR_TOTAL"));
}

// Prints carrier and volumes at fixed positions, independent of the running line. The plate is the
// one field in comp12 type, so it goes through ImpF with its own Usada() test.
void Transporte(NotaDevolucao& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.transportadora, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  Imp(rd, f.tipoFrete, n.Texto("TIPO_FRETE"));
  if (f.placa.Usada()) rd.ImpF(f.placa.l, f.placa.c, n.Texto("PLACA_VEICULO"), {print::comp12});
  Imp(rd, f.cgcTransportadora, n.Texto("CGC_TRANSPORTADORA"));
  Imp(rd, f.enderecoTransportadora, n.Texto("ENDERECO_TRANSPORTADORA"));
  Imp(rd, f.cidadeTransportadora, n.Texto("CIDADE_TRANSPORTADORA"));
  Imp(rd, f.ufTransportadora, n.Texto("UF_TRANSPORTADORA"));
  Imp(rd, f.inscricaoTransportadora, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  // A missing quantity leaves the box empty, while a stored 0 is formatted and printed. The null
  // test is needed to keep the two apart.
  Imp(rd, f.volumes, n.Nulo("QUANTIDADE_VOLUMES") ? "" : Mascara("0.####", n.Valor("QUANTIDADE_VOLUMES")));
  Imp(rd, f.especie, n.Texto("ESPECIE_VOLUMES"));
  // Both total weights share the form's mask. Aligned forms get a text of width 9 starting at the
  // given column; Ostreva and KalumboNorte print the formatted text as it comes.
  const auto peso = [&](const char* coluna) {
    const std::string t = Mascara(f.mascaraPesoTotal, n.Valor(coluna));
    return f.pesoAlinhado ? AlinhaDireita(t, 9) : t;
  };
  Imp(rd, f.bruto, peso("PESO_BRUTO"));
  Imp(rd, f.liquido, peso("PESO_LIQUIDO"));
}

// Lists the returned invoices. A form without the block leaves before the query is asked for, and
// a return without references prints no heading.
void Referencias(NotaDevolucao& n, const Forma& f) {
  if (f.referenciaInicio == 0) return;
  db::Query& r = n.Referenciadas();
  if (r.Eof()) return;
  n.rd.Imp(f.referenciaInicio, f.cReferencia, "ENTRADA DEVOLUCAO REFERENTE A:");
  for (int l = f.referenciaInicio + 1; l < f.referenciaFim && !r.Eof(); ++l, r.Next())
    n.rd.Imp(l, f.cReferencia,
             "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " +
                 (Nulo(r, "DATA_EMISSAO") ? std::string()
                                          : db::FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_EMISSAO").AsDateTime())));
}

// Prints the lower part of the form. The item rows are read a second time from n.Itens(), after
// BlocoItens has walked them to the end, so this relies on Itens() handing the rows over from the
// first one again.
void Canhoto(NotaDevolucao& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  if (f.numeroStub.Usada()) rd.ImpF(f.numeroStub.l, f.numeroStub.c, n.NumeroImpresso(), {print::expandido});
  if (f.stubItens == 0) return;
  int l = f.stubItens;
  // Rows without a product (discounts) take their line and print nothing.
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    ++l;
    if (Nulo(i, "CODIGO_PRODUTO")) continue;
    // The columns here are fixed numbers, not members of Forma, and fit Selbra, the one form that
    // sets stubItens. Another form with stub rows would need its own columns.
    rd.Imp(l, 9, RetRec(Codigo(Campo(i, "CODIGO_PRODUTO"), "#######"), 7));
    rd.Imp(l, 17, Copia(Campo(i, "DESCRICAO_PRODUTO"), 1, 40));
    rd.Imp(l, 101, RetRec(Mascara("#,###,###.000", Numero(i, "PESO")), 7));
    rd.Imp(l, 108, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
    rd.Imp(l, 122, RetRec(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 10));
  }
}

// Order matters in the first three steps after the header: Observacao continues from n.linha as
// BlocoItens left it, and VerificaLimite needs n.contador with both included. The remaining blocks
// print at fixed positions and do not depend on each other.
void Compoe(NotaDevolucao& n, const Forma& f) {
  Cabecalho(n, f);
  BlocoItens(n, f);
  Observacao(n, f);
  // Fifteen item rows and a three-line observation count as 18 against the limit. The empty line
  // between them is not in the count, so the layout needs one line more than `limite`.
  n.VerificaLimite(f.limite);
  Totais(n, f);
  Transporte(n, f);
  Referencias(n, f);
  Canhoto(n, f);
}

// --- the forms with a print dialog, numbered under form control -----------------------------

// The observation in one line: longer than 120 characters, the first 150 on
// the first line and the rest, up to `resto` characters, on the next.
void ObservacaoEmDuasLinhas(NotaDevolucao& n, int linha, int coluna, int resto) {
  // Unlike Observacao, this neither trims the text nor touches n.linha or n.contador: the two
  // lines are reserved on the form and do not count against the row limit.
  const std::string texto = JuntaLinhas(n.Texto("OBSERVACOES"));
  if (Comprimento(texto) > 120) {
    n.rd.Imp(linha, coluna, Copia(texto, 1, 150));
    // Empty for texts of 121 to 150 characters, which then fit on the first line alone. With a
    // `resto` of 300, a text of 400 prints 150 and 250, and one of 500 loses its last 50
    // characters.
    const std::string segunda = Copia(texto, 151, resto);
    if (!segunda.empty()) n.rd.Imp(linha + 1, coluna, segunda);
  } else if (!texto.empty()) {
    n.rd.Imp(linha, coluna, texto);
  }
}

// The entry invoice's ICMS breakdown by nature, one row a line after the heading.
void Tributacao(NotaDevolucao& n, int linhaTitulo, int c0, int limite) {
  // The heading is one literal whose spacing matches the column offsets used for the rows below,
  // so heading and offsets have to be changed together.
  n.rd.Imp(linhaTitulo, c0, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
  int linha = linhaTitulo, linhas = 0;
  for (db::Query& t = n.Tributacao(); !t.Eof(); t.Next()) {
    // The form's box holds `limite` rows: more would print over its foot.
    if (++linhas > limite) Recusa("A nota possui mais itens que o permitido!");
    ++linha;
    // Offsets and widths are chosen so the fields do not touch: 0 to 6, 9 to 20, 22 to 43 and 47
    // to 58 from c0, then the rate from 64.
    n.rd.Imp(linha, c0, AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
    n.rd.Imp(linha, c0 + 9, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
    n.rd.Imp(linha, c0 + 22, AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
    n.rd.Imp(linha, c0 + 47, AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_CREDITADO")), 12));
    n.rd.Imp(linha, c0 + 64, Mascara("##0.00", Numero(t, "ALIQUOTA")));
  }
}

// The table read by CompoeOstreva. It sets no product code column, so items begin with the
// description, and no discount columns, in keeping with `descontos` being off.
Forma Ostreva() {
  Forma f;
  f.pagina = {72, 170, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  f.pagina.preview = true;
  f.consultas.descontos = false;
  f.consultas.itensPorIdentificador = true;
  f.consultas.observacaoDevolucao = true;
  f.consultas.volumesZero = true;
  f.limite = 13;  // item lines 28 to 40, above the observation
  f.numero = {7, 144};
  f.numeroInteiro = true;
  f.xx = {8, 119};
  f.natureza = {14, 8};
  f.codigoNatureza = {14, 52};
  f.nome = {17, 9};
  f.documento = {17, 115};
  f.emissao = {17, 150};
  f.endereco = {19, 9};
  f.bairro = {19, 89};
  f.cep = {19, 128};
  f.entrada = {19, 150};
  f.cidade = {21, 9};
  f.fone = {21, 70};
  f.uf = {21, 98};
  f.inscricao = {21, 120};
  f.base = 27;
  f.cDescricao = 18;
  f.largDescricao = 53;
  f.cPeso = 70;
  f.largPeso = 12;
  f.cSituacao = 91;
  f.cUnidade = 97;
  f.cQuantidade = 100;
  f.cUnitario = 108;
  f.cTotal = 135;
  f.cAliquota = 156;
  f.mascaraAliquota = "##0.00";
  f.lImpostos = 45;
  f.cBase = 26, f.cIcms = 60, f.cBaseSt = 90, f.cIcmsSt = 120, f.cProdutos = 148;
  f.lTotais = 47;
  f.cFrete = 26, f.cSeguro = 60, f.cDespesas = 90, f.cIpi = 120, f.cTotalNota = 148;
  f.transportadora = {50, 9};
  f.tipoFrete = {50, 92};
  f.placa = {50, 103};
  f.cgcTransportadora = {50, 138};
  f.enderecoTransportadora = {52, 9};
  f.cidadeTransportadora = {52, 79};
  f.ufTransportadora = {52, 122};
  f.inscricaoTransportadora = {52, 138};
  f.volumes = {54, 20};
  f.especie = {54, 34};
  f.bruto = {54, 130};
  f.liquido = {54, 152};
  f.mascaraPesoTotal = "###.000";
  f.pesoAlinhado = false;
  return f;
}

void CompoeOstreva(NotaDevolucao& n, const Forma& f) {
  Cabecalho(n, f);
  BlocoItens(n, f);
  n.VerificaLimite(f.limite);
  ObservacaoEmDuasLinhas(n, 41, 9, 300);
  Totais(n, f);
  Transporte(n, f);
  Tributacao(n, 57, 10, 10);
  n.rd.ImpF(68, 107, n.NumeroInteiro(), {print::expandido});
}

// The table read by CompoeKalumboNorte. The substitution boxes have columns although
// `substituicao` is off, so Totais prints "0,00" in them.
Forma KalumboNorte() {
  Forma f;
  f.pagina = {66, 166, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  f.consultas.descontos = false;
  f.consultas.substituicao = false;
  f.consultas.observacaoDevolucao = true;
  f.consultas.volumesZero = true;
  f.limite = 14;  // item lines 22 to 35, above the observation
  f.xx = {2, 101};
  f.numero = {2, 145};
  f.numeroInteiro = true;
  f.natureza = {7, 2};
  f.naturezaComp17 = true;
  f.codigoNatureza = {7, 51};
  f.nome = {10, 2};
  f.documento = {10, 110};
  f.emissao = {10, 145};
  f.endereco = {12, 2};
  f.bairro = {12, 90};
  f.cep = {12, 123};
  f.entrada = {12, 145};
  f.cidade = {14, 2};
  f.fone = {14, 64};
  f.uf = {14, 94};
  f.inscricao = {14, 110};
  f.base = 21;
  f.cCodigo = 2;
  f.cDescricao = 11;
  f.largDescricao = 53;
  f.cSituacao = 86;
  f.cUnidade = 91;
  f.cQuantidade = 97;
  f.cPeso = 105;
  f.largPeso = 12;
  f.cUnitario = 117;
  f.cTotal = 138;
  f.cAliquota = 157;
  f.lImpostos = 40;
  f.cBase = 12, f.cIcms = 44, f.cBaseSt = 80, f.cIcmsSt = 110, f.cProdutos = 138;
  f.lTotais = 42;
  f.cFrete = 12, f.cSeguro = 44, f.cDespesas = 80, f.cIpi = 110, f.cTotalNota = 138;
  f.transportadora = {45, 4};
  f.tipoFrete = {45, 94};
  f.placa = {45, 103};
  f.cgcTransportadora = {45, 128};
  f.enderecoTransportadora = {47, 4};
  f.cidadeTransportadora = {47, 82};
  f.ufTransportadora = {47, 120};
  f.inscricaoTransportadora = {47, 128};
  f.volumes = {49, 15};
  f.especie = {49, 34};
  f.bruto = {49, 116};
  f.liquido = {49, 142};
  f.mascaraPesoTotal = "###.000";
  f.pesoAlinhado = false;
  return f;
}

// Same sequence as CompoeOstreva at this form's own lines: items end at 35, the observation takes
// 36 and 37, and the tax box begins at 40.
void CompoeKalumboNorte(NotaDevolucao& n, const Forma& f) {
  Cabecalho(n, f);
  BlocoItens(n, f);
  n.VerificaLimite(f.limite);
  ObservacaoEmDuasLinhas(n, 36, 11, 300);
  Totais(n, f);
  Transporte(n, f);
  Tributacao(n, 52, 4, 8);
  n.rd.ImpF(61, 142, n.NumeroInteiro(), {print::expandido});
}

// Printed after the screen's print dialog, numbered from the company's
// sequence under form control; a return printed or cancelled before, or whose
// entry invoice was printed, keeps its number and writes nothing.
void ImprimeConfirmado(void* dono, void* impressora, const Forma& f, void (*compoe)(NotaDevolucao&, const Forma&)) {
  nota_devolucao::Layout l;
  l.pagina = f.pagina;
  l.consultas = f.consultas;
  l.setup = false;
  l.confirma = true;
  l.guarda = nota_devolucao::Guarda::Ambas;
  l.numero = nota_devolucao::Numero::ControleFormulario;
  // The form is captured by reference and compoe by value. The callers pass the function-static
  // tables, so the reference stays valid for as long as the layout can be used.
  l.compoe = [&f, compoe](NotaDevolucao& n) { compoe(n, f); };
  nota_devolucao::Imprime(dono, impressora, l);
}

// --- Bralmira: numbered at print time, pages with carried totals ---------------------------

// The plant's fiscal checkpoint, the setting the stand-alone forms print too.
std::string PostoFiscal() { return PostoFiscalBralmira(); }

// The number as the form shows it: its last six digits.
std::string NumeroBralmira(const NotaDevolucao& n) {
  // 1234567 is shown as 234567, while a shorter number such as 42 prints as it is, without leading
  // zeros.
  const std::string t = n.NumeroInteiro();
  return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// Printed once per page, so a continued page carries the full heading again. The only difference
// there is the CEP, rebuilt with its hyphen: 12345678 becomes 12345-678, where the first page
// prints the stored text.
void CabecalhoBralmira(NotaDevolucao& n, bool continuacao) {
  print::ImpressoraMatricial& rd = n.rd;
  rd.Imp(3, 130, NumeroBralmira(n));
  rd.Imp(3, 112, "X");
  // Cut to 25 characters so that it ends on column 48, before the nature's code at column 50.
  rd.Imp(8, 24, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
  rd.Imp(8, 50, n.Texto("CODIGO_NATUREZA_OPERACAO"));
  rd.Imp(11, 24, n.Texto("CODIGO_CLIENTE") + "- " + n.Texto("RAZAO_SOCIAL"));
  rd.Imp(11, 101, n.Texto("CGC_CLIENTE"));
  rd.Imp(11, 126, n.Data("DATA_EMISSAO"));
  rd.Imp(13, 24, n.Texto("ENDERECO_CLIENTE"));
  rd.Imp(13, 81, n.Texto("BAIRRO_CLIENTE"));
  const std::string cep = n.Texto("CEP_CLIENTE");
  rd.Imp(13, 109, continuacao ? Copia(cep, 1, 5) + "-" + Copia(cep, 6, 3) : cep);
  rd.Imp(13, 126, n.Data("DATA_ENTRADA"));
  rd.Imp(15, 24, n.Texto("CIDADE_CLIENTE"));
  rd.Imp(15, 75, n.Texto("FONE_CLIENTE"));
  rd.Imp(15, 92, n.Texto("UF_CLIENTE"));
  rd.Imp(15, 102, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  if (!n.Nulo("DATA_ENTRADA")) {
    const double d = n.nota.FieldByName("DATA_ENTRADA").AsDateTime();
    // The time is the fraction of the date value: 45000.5 prints 12:00:00, and a whole number, a
    // date without time, prints nothing. An entry at exactly midnight looks the same as no time.
    if (d != std::floor(d)) rd.Imp(15, 126, db::FormatDateTime("hh:nn:ss", d));
  }
}

// "12%" for a rate, the mask of a missing one formatted from 0.
std::string Taxa(const db::Query& i, const char* coluna, const char* mascaraNula, int largura) {
  // The mask for a present rate has no decimal places, so only a whole percentage is shown.
  // `largura` is the RetRec width, which differs between the two Bralmira forms.
  return RetRec(Nulo(i, coluna) ? Mascara(mascaraNula, 0) : Mascara("0%", Numero(i, coluna)), largura);
}

// Prints a single item on line l; the caller owns the line counting and the note. `novo` moves the
// columns from the tax situation onwards, while code and description stay where they are.
void LinhaItemBralmira(print::ImpressoraMatricial& rd, int l, const db::Query& i, bool novo) {
  rd.Imp(l, 24, RetRec(Codigo(Campo(i, "CODIGO_PRODUTO"), "######"), 7));
  rd.Imp(l, 33, Copia(Campo(i, "DESCRICAO_PRODUTO"), 1, 25));
  rd.Imp(l, novo ? 80 : 89, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
  rd.Imp(l, novo ? 88 : 95, RetRec(Mascara("##0.000#", Numero(i, "QUANTIDADE")), 10));
  rd.Imp(l, novo ? 96 : 107, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
  rd.Imp(l, novo ? 111 : 122, RetRec(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 11));
  // The older form ends with the ICMS rate and returns here, so the IPI columns are read only for
  // the new one.
  if (!novo) {
    rd.Imp(l, 133, Taxa(i, "ALIQUOTA_ICMS", "###%", 5));
    return;
  }
  rd.Imp(l, 123, Taxa(i, "ALIQUOTA_ICMS", "##%", 3));
  rd.Imp(l, 127, Taxa(i, "ALIQUOTA_IPI", "##%", 3));
  rd.Imp(l, 129, RetRec(Mascara("###,##0.00", Numero(i, "VALOR_IPI")), 9));
}

// Fills the tax, carrier and volume boxes of a page that will be continued. It covers the same
// lines, 41 to 50, that RodapeBralmira fills with real values, so a page gets one or the other.
void AsteriscosBralmira(print::ImpressoraMatricial& rd) {
  for (int c : {24, 52, 72, 94, 114}) rd.Imp(41, c, "******");
  for (int c : {24, 52, 94, 114}) rd.Imp(43, c, "******");
  rd.Imp(46, 24, "****************");
  rd.Imp(46, 109, "***");
  rd.Imp(46, 114, "********");
  rd.Imp(48, 24, "****************");
  rd.Imp(48, 81, "*******");
  rd.Imp(48, 114, "*********");
  rd.Imp(50, 30, "***");
  rd.Imp(50, 46, "*****");
  rd.Imp(50, 64, "DIVERSAS");
  for (int c : {102, 119}) rd.Imp(50, c, "*******");
}

// Fills the boxes of the last page. The amounts come from the return's record and not from the
// running total CompoeBralmira keeps for the carried lines.
void RodapeBralmira(NotaDevolucao& n) {
  print::ImpressoraMatricial& rd = n.rd;
  const std::string obs = JuntaLinhas(n.Texto("OBSERVACOES"));
  for (int k = 0; k < 3; ++k) {
    const std::string p = Copia(obs, 1 + 80 * k, 80);
    if (!p.empty()) rd.Imp(36 + k, 33, p);
  }
  const auto dinheiro = [&](const char* coluna, int largura) {
    return AlinhaDireita(Mascara(kMoeda, n.Valor(coluna)), largura);
  };
  rd.Imp(41, 24, dinheiro("BASE_ICMS", 15));
  rd.Imp(41, 41, dinheiro("IMPOSTO_ICMS", 15));
  // The substitution boxes are fixed zeros, which is why ImprimeBralmira can leave `substituicao`
  // off in its queries.
  rd.Imp(41, 72, "0,00");
  rd.Imp(41, 94, "0,00");
  rd.Imp(41, 105, dinheiro("TOTAL_PRODUTOS", 21));
  rd.Imp(43, 24, dinheiro("FRETE", 15));
  rd.Imp(43, 52, "0,00");
  rd.Imp(43, 94, "0,00");
  rd.Imp(43, 105, dinheiro("VALOR_TOTAL", 21));
  rd.Imp(46, 24, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  rd.Imp(46, 91, n.Texto("TIPO_FRETE"));
  rd.Imp(46, 109, n.Texto("UF_TRANSPORTADORA"));
  rd.Imp(46, 114, n.Texto("CGC_TRANSPORTADORA"));
  rd.Imp(48, 24, n.Texto("ENDERECO_TRANSPORTADORA"));
  rd.Imp(48, 81, n.Texto("CIDADE_TRANSPORTADORA"));
  rd.Imp(50, 30, "0");
  rd.Imp(50, 46, n.Texto("ESPECIE_VOLUMES"));
  rd.Imp(50, 102, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_BRUTO")), 9));
  rd.Imp(50, 119, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_LIQUIDO")), 9));
}

// Works in two passes: the first counts lines to learn how many pages to expect, the second
// prints. Every page left behind is closed with asterisks, and the real totals go on the page
// where the items end. A return without items still gets its header and footer.
void CompoeBralmira(NotaDevolucao& n, bool novo) {
  print::ImpressoraMatricial& rd = n.rd;
  CabecalhoBralmira(n, false);
  db::Query& i = n.Itens();
  // Pages of 20 counted lines: an item, and its ICMS note when it has one.
  int contadas = 0;
  // An item with a note counts as 2 because the note gets a line of its own; the printing pass
  // adds to naPagina in the same way, and the two must stay in step.
  for (; !i.Eof(); i.Next()) contadas += Nulo(i, "OBSERVACAO") ? 1 : 2;
  // Integer division rounded up: 20 counted lines give 1 page, 21 give 2 and 41 give 3.
  const int paginas = (contadas + 19) / 20;
  // Taken down by one at each page change, so there can be no more changes than `paginas`.
  int restantes = paginas;
  // `linha` is the last line used, so the first item prints on 19. naPagina counts only items and
  // notes; the two carried-total lines move `linha` but are left out of it.
  int linha = 18, naPagina = 0, deTransporte = 0;
  bool transporta = false;
  double total = 0;
  // The counting pass left the query at its end, so it has to be rewound before printing.
  for (i.First(); !i.Eof(); i.Next()) {
    ++linha;
    if (transporta && total != 0) {
      rd.Imp(linha, 32, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
      // Stays 1 from here on, as every later page has a carried line at its top. It lowers the
      // page threshold from 19 to 18 to make room for that line.
      deTransporte = 1;
      transporta = false;
      ++linha;
    }
    ++naPagina;
    LinhaItemBralmira(rd, linha, i, novo);
    if (!Nulo(i, "OBSERVACAO")) {
      ++naPagina;
      ++linha;
      // Cut to 80 characters after joining its lines, so a note takes exactly the one line counted
      // for it.
      rd.Imp(linha, 33, Copia(JuntaLinhas(Campo(i, "OBSERVACAO")), 1, 80));
    }
    // Added after the item is printed and never reset, so the carried amount covers all pages so
    // far and not just the current one.
    total += Numero(i, "VALOR_TOTAL_PRODUTO");
    if (naPagina >= 19 - deTransporte && paginas > 1) {
      transporta = true;
      ++linha;
      rd.Imp(linha, 32, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
      if (restantes != 0) {
        // Everything that belongs to the page being left, including the checkpoint and the number
        // at the foot, has to be printed before Novapagina moves the output on.
        AsteriscosBralmira(rd);
        rd.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + PostoFiscal());
        rd.Imp(64, 124, NumeroBralmira(n));
        rd.Novapagina();
        CabecalhoBralmira(n, true);
        // The line and the page count start again; `total` and `transporta` are kept, because the
        // next item needs them for its carried line.
        linha = 18;
        --restantes;
        naPagina = 0;
      }
    }
  }
  // Reached once, after the last item, so the real totals appear on the final page only.
  RodapeBralmira(n);
  rd.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + PostoFiscal());
  rd.Imp(64, 124, NumeroBralmira(n));
}

// Returns printed or cancelled before, and returns whose entry invoice was
// printed or cancelled, print their stored number and draw none.
void ImprimeBralmira(void* dono, void* impressora, bool novo) {
  // Fills the layout directly instead of using a Forma, since these forms have their coordinates
  // in the code. Both versions share every setting and differ only in the flag passed on to the
  // item rows.
  nota_devolucao::Layout l;
  l.pagina = {68, 80, print::TamanhoLPP::Oito, print::FonteTamanho::S17cpp};
  l.consultas.descontos = false;
  l.consultas.substituicao = false;
  l.consultas.observacaoDevolucao = true;
  l.consultas.volumesZero = true;
  l.consultas.propriedadeDaEntrada = true;
  l.setup = false;
  l.guarda = nota_devolucao::Guarda::Ambas;
  l.numero = nota_devolucao::Numero::Sorteado;
  l.saltaSeisZeros = true;
  l.compoe = [novo](NotaDevolucao& n) { CompoeBralmira(n, novo); };
  nota_devolucao::Imprime(dono, impressora, l);
}

// The common path for the forms printed by Compoe. Apart from page, queries and composer, the
// layout keeps its defaults, including how the return is guarded and numbered. `f` is captured by
// reference and must outlive the call, which the static tables do.
void Imprime(void* dono, void* impressora, const Forma& f) {
  nota_devolucao::Layout l;
  l.pagina = f.pagina;
  l.consultas = f.consultas;
  l.compoe = [&f](NotaDevolucao& n) { Compoe(n, f); };
  nota_devolucao::Imprime(dono, impressora, l);
}

// --- the forms ----------------------------------------------------------------------------

Forma Vessaro() {
  Forma f;
  f.pagina = {86, 160, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.xx = {6, 116};
  f.numero = {4, 117};
  f.natureza = {12, 1};
  f.naturezaComp17 = true;
  f.codigoNatureza = {12, 51};
  f.nome = {16, 1};
  f.documento = {16, 96};
  f.emissao = {16, 140};
  f.endereco = {19, 1};
  f.bairro = {19, 83};
  f.cep = {19, 112};
  f.entrada = {19, 140};
  f.cidade = {21, 1};
  f.fone = {21, 61};
  f.uf = {21, 89};
  f.inscricao = {21, 96};
  f.hora = {21, 140};
  f.base = 32;
  f.cCodigo = 1;
  f.cDescricao = 11;
  f.cQuantidade = 60;
  f.cClassificacao = 69;
  f.cSituacao = 76;
  f.cUnidade = 84;
  f.cPeso = 97;
  f.cUnitario = 113;
  f.cTotal = 135;
  f.cAliquota = 148;
  f.cRotuloDesconto = 11;
  f.cValorDesconto = 135;
  f.cTexto = 8;
  f.larguraObservacao = 141;
  f.cObservacao = 11;
  f.lImpostos = 56;
  f.cBase = 19, f.cIcms = 50, f.cBaseSt = 85, f.cIcmsSt = 115, f.cProdutos = 145;
  f.lTotais = 59;
  f.cFrete = 19, f.cSeguro = 50, f.cDespesas = 85, f.cIpi = 115, f.cTotalNota = 145;
  f.transportadora = {63, 2};
  f.tipoFrete = {63, 95};
  f.placa = {63, 100};
  f.cgcTransportadora = {63, 126};
  f.enderecoTransportadora = {65, 2};
  f.cidadeTransportadora = {65, 90};
  f.ufTransportadora = {65, 120};
  f.inscricaoTransportadora = {65, 126};
  f.volumes = {68, 11};
  f.especie = {68, 20};
  f.bruto = {68, 120};
  f.liquido = {68, 146};
  f.referenciaInicio = 72, f.referenciaFim = 79, f.cReferencia = 2;
  return f;
}

Forma Selbra() {
  Forma f;
  f.pagina = {96, 150, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.xx = {3, 100};
  f.numero = {3, 120};
  f.natureza = {8, 5};
  f.codigoNatureza = {8, 48};
  f.nome = {11, 5};
  f.documento = {11, 92};
  f.emissao = {11, 123};
  f.endereco = {13, 5};
  f.bairro = {13, 81};
  f.cep = {13, 104};
  f.entrada = {13, 123};
  f.cidade = {15, 5};
  f.fone = {15, 61};
  f.uf = {15, 83};
  f.inscricao = {15, 92};
  f.hora = {15, 123};
  f.base = 21;
  f.cCodigo = 6;
  f.cDescricao = 16;
  f.cQuantidade = 68;
  f.cSituacao = 78;
  f.cUnidade = 82;
  f.cPeso = 91;
  f.cUnitario = 104;
  f.cTotal = 122;
  f.cAliquota = 134;
  f.cRotuloDesconto = 16;
  f.cValorDesconto = 122;
  f.cTexto = 16;
  f.larguraObservacao = 122;
  f.cObservacao = 16;
  f.lImpostos = 43;
  f.cBase = 21, f.cIcms = 46, f.cBaseSt = 75, f.cIcmsSt = 101, f.cProdutos = 126;
  f.lTotais = 45;
  f.cFrete = 21, f.cSeguro = 46, f.cDespesas = 75, f.cIpi = 101, f.cTotalNota = 126;
  f.transportadora = {48, 5};
  f.tipoFrete = {48, 89};
  f.placa = {48, 92};
  f.cgcTransportadora = {48, 120};
  f.enderecoTransportadora = {50, 5};
  f.cidadeTransportadora = {50, 74};
  f.ufTransportadora = {50, 102};
  f.inscricaoTransportadora = {50, 120};
  f.volumes = {52, 11};
  f.especie = {52, 32};
  f.bruto = {52, 100};
  f.liquido = {52, 120};
  f.referenciaInicio = 55, f.referenciaFim = 61, f.cReferencia = 5;
  f.numeroStub = {66, 118};
  f.stubItens = 71;
  return f;
}

Forma Dunqui() {
  Forma f;
  f.pagina = {96, 150, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.consultas.marcaPrograma = "/*PRG#7920*/";
  f.consultas.substituicao = false;
  f.xx = {2, 85};
  f.numero = {2, 120};
  f.natureza = {7, 5};
  f.codigoNatureza = {7, 47};
  f.nome = {10, 5};
  // The fields at the left edge sit one line above those to their right: name on 10 and document
  // on 11, address on 12 and district on 13. The carrier block follows the same pattern with 44
  // and 45, so the lines should not be evened out to match Selbra.
  f.documento = {11, 88};
  f.emissao = {11, 123};
  f.endereco = {12, 5};
  f.bairro = {13, 81};
  f.cep = {13, 103};
  f.entrada = {13, 123};
  f.cidade = {14, 5};
  f.fone = {15, 61};
  f.uf = {15, 81};
  f.inscricao = {15, 92};
  f.hora = {15, 123};
  f.base = 20;
  f.cCodigo = 6;
  f.cDescricao = 16;
  f.cQuantidade = 72;
  f.cSituacao = 83;
  f.cUnidade = 87;
  f.cPeso = 91;
  f.cUnitario = 100;
  f.cTotal = 118;
  f.cAliquota = 133;
  f.cRotuloDesconto = 16;
  f.cValorDesconto = 122;
  f.cTexto = 16;
  f.larguraObservacao = 122;
  f.cObservacao = 16;
  f.lImpostos = 39;
  f.cBase = 21, f.cIcms = 46, f.cBaseSt = 75, f.cIcmsSt = 101, f.cProdutos = 126;
  f.lTotais = 41;
  f.cFrete = 21, f.cSeguro = 46, f.cDespesas = 75, f.cIpi = 101, f.cTotalNota = 126;
  f.transportadora = {44, 5};
  f.tipoFrete = {45, 89};
  f.placa = {45, 91};
  f.cgcTransportadora = {45, 120};
  f.enderecoTransportadora = {46, 5};
  f.cidadeTransportadora = {47, 74};
  f.ufTransportadora = {47, 102};
  f.inscricaoTransportadora = {47, 120};
  f.volumes = {48, 11};
  f.especie = {48, 32};
  f.bruto = {49, 100};
  f.liquido = {49, 120};
  f.referenciaInicio = 51, f.referenciaFim = 61, f.cReferencia = 5;
  // Repeats the number in the stub; stubItens stays 0, so Canhoto returns before listing any
  // products.
  f.numeroStub = {66, 118};
  return f;
}

// Leaves out the quantity column, the returned invoices and the stub; their members stay at zero
// and the blocks skip them.
Forma Solamira() {
  Forma f;
  f.pagina = {66, 160, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp};
  f.consultas.substituicao = false;
  f.consultas.horaEntrada = false;
  f.limite = 13;
  f.xx = {4, 96};
  f.numero = {4, 128};
  f.natureza = {9, 1};
  f.naturezaComp17 = true;
  f.codigoNatureza = {9, 52};
  f.nome = {12, 1};
  f.documento = {12, 96};
  f.emissao = {12, 138};
  f.endereco = {14, 1};
  f.bairro = {14, 83};
  f.cep = {14, 111};
  f.entrada = {14, 138};
  f.cidade = {16, 1};
  f.fone = {16, 68};
  f.uf = {16, 89};
  f.inscricao = {16, 96};
  f.base = 21;
  f.cCodigo = 1;
  f.largCodigo = 5;
  f.mascaraCodigo = "#####";
  f.cDescricao = 9;
  f.cClassificacao = 76;
  f.cSituacao = 84;
  f.cUnidade = 93;
  f.cPeso = 97;
  f.cUnitario = 108;
  f.cTotal = 127;
  f.cAliquota = 145;
  f.cRotuloDesconto = 11;
  f.cValorDesconto = 135;
  f.cTexto = 8;
  f.larguraObservacao = 141;
  f.cObservacao = 11;
  f.lImpostos = 41;
  f.cBase = 19, f.cIcms = 50, f.cBaseSt = 85, f.cIcmsSt = 115, f.cProdutos = 140;
  f.lTotais = 43;
  f.cFrete = 19, f.cSeguro = 50, f.cDespesas = 85, f.cIpi = 115, f.cTotalNota = 140;
  f.transportadora = {46, 2};
  f.tipoFrete = {46, 73};
  f.placa = {46, 79};
  f.cgcTransportadora = {46, 105};
  f.enderecoTransportadora = {48, 2};
  f.cidadeTransportadora = {48, 70};
  f.ufTransportadora = {48, 97};
  f.inscricaoTransportadora = {48, 105};
  f.volumes = {50, 11};
  f.especie = {50, 20};
  f.bruto = {50, 105};
  f.liquido = {50, 138};
  return f;
}

// Lindavar and Pirelto: the same form with moved coordinates.
Forma Lindavar() {
  // xx is left unset, so Cabecalho prints no "XX" mark here; Pirelto inherits that.
  Forma f;
  f.pagina = {86, 160, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  f.consultas.substituicao = false;
  f.numero = {6, 113};
  f.natureza = {14, 12};
  f.codigoNatureza = {14, 56};
  f.nome = {18, 12};
  f.documento = {18, 101};
  f.emissao = {18, 140};
  f.endereco = {20, 12};
  f.bairro = {20, 83};
  f.cep = {20, 112};
  f.entrada = {20, 140};
  f.cidade = {23, 12};
  f.fone = {23, 65};
  f.uf = {23, 91};
  f.inscricao = {23, 98};
  f.base = 28;
  f.cCodigo = 12;
  f.cDescricao = 22;
  f.cQuantidade = 73;
  f.cSituacao = 85;
  f.cUnidade = 91;
  f.cPeso = 96;
  f.cUnitario = 109;
  f.cTotal = 133;
  f.cAliquota = 147;
  f.cRotuloDesconto = 22;
  f.cValorDesconto = 133;
  f.cTexto = 8;
  f.larguraObservacao = 133;
  f.cObservacao = 22;
  f.lImpostos = 57;
  f.cBase = 23, f.cIcms = 52, f.cBaseSt = 83, f.cIcmsSt = 111, f.cProdutos = 141;
  f.lTotais = 59;
  f.cFrete = 23, f.cSeguro = 52, f.cDespesas = 83, f.cIpi = 111, f.cTotalNota = 141;
  f.transportadora = {63, 12};
  f.tipoFrete = {63, 93};
  f.placa = {63, 100};
  f.cgcTransportadora = {63, 126};
  f.enderecoTransportadora = {65, 12};
  f.cidadeTransportadora = {65, 85};
  f.ufTransportadora = {65, 118};
  f.inscricaoTransportadora = {65, 124};
  f.volumes = {68, 15};
  f.especie = {68, 38};
  f.bruto = {68, 120};
  f.liquido = {68, 141};
  f.referenciaInicio = 72, f.referenciaFim = 79, f.cReferencia = 12;
  return f;
}

Forma Pirelto() {
  // Starts from a copy, so whatever is not assigned below stays as in Lindavar: page, queries,
  // observation width and column, and the amount columns of both total lines. A change to one of
  // those in Lindavar moves Pirelto too.
  Forma f = Lindavar();
  f.numero = {1, 127};
  f.natureza = {11, 12};
  f.codigoNatureza = {11, 59};
  f.nome = {15, 12};
  f.documento = {15, 114};
  f.emissao = {15, 149};
  f.endereco = {17, 12};
  f.bairro = {17, 89};
  f.cep = {17, 121};
  f.entrada = {17, 149};
  f.cidade = {20, 12};
  f.fone = {20, 66};
  f.uf = {20, 98};
  f.inscricao = {20, 106};
  f.base = 25;
  f.cCodigo = 11;
  f.cDescricao = 21;
  f.cQuantidade = 79;
  f.cSituacao = 91;
  f.cUnidade = 99;
  f.cPeso = 109;
  f.cUnitario = 124;
  f.cTotal = 145;
  f.cAliquota = 157;
  f.cRotuloDesconto = 20;
  f.lImpostos = 58;
  f.lTotais = 61;
  f.transportadora = {65, 12};
  f.tipoFrete = {65, 102};
  f.placa = {65, 107};
  f.cgcTransportadora = {65, 133};
  f.enderecoTransportadora = {67, 12};
  f.cidadeTransportadora = {67, 87};
  f.ufTransportadora = {67, 128};
  f.inscricaoTransportadora = {67, 133};
  f.volumes = {70, 15};
  f.especie = {70, 28};
  f.bruto = {70, 120};
  f.liquido = {70, 141};
  f.referenciaInicio = 74, f.referenciaFim = 86;
  return f;
}

// Built on the first call and kept until the program ends. This and the accessors below give the
// print lambdas a reference that stays valid, which a Forma returned by value to a local would
// not.
const Forma& FormaVessaro() {
  static const Forma f = Vessaro();
  return f;
}
const Forma& FormaSelbra() {
  static const Forma f = Selbra();
  return f;
}
const Forma& FormaDunqui() {
  static const Forma f = Dunqui();
  return f;
}
const Forma& FormaSolamira() {
  static const Forma f = Solamira();
  return f;
}

const Forma& FormaOstreva() {
  static const Forma f = Ostreva();
  return f;
}
const Forma& FormaKalumboNorte() {
  static const Forma f = KalumboNorte();
  return f;
}
const Forma& FormaLindavar() {
  static const Forma f = Lindavar();
  return f;
}
const Forma& FormaPirelto() {
  static const Forma f = Pirelto();
  return f;
}

}  // namespace

void ImprimeNotaDevolucaoOstreva(void* dono, void* impressora) {
  // Form and composer have to be passed as a pair: CompoeOstreva has its observation, breakdown
  // and foot lines written in the code, and they fit this table only.
  ImprimeConfirmado(dono, impressora, FormaOstreva(), CompoeOstreva);
}
void ImprimeNotaDevolucaoKalumboNorte(void* dono, void* impressora) {
  ImprimeConfirmado(dono, impressora, FormaKalumboNorte(), CompoeKalumboNorte);
}
void ImprimeNotaDevolucaoBralmira(void* dono, void* impressora) { ImprimeBralmira(dono, impressora, false); }
void ImprimeNotaDevolucaoBralmiraNovo(void* dono, void* impressora) { ImprimeBralmira(dono, impressora, true); }
void ImprimeNotaDevolucaoLindavar(void* dono, void* impressora) { Imprime(dono, impressora, FormaLindavar()); }
void ImprimeNotaDevolucaoPirelto(void* dono, void* impressora) { Imprime(dono, impressora, FormaPirelto()); }
void ImprimeNotaDevolucaoVessaroSelbra(void* dono, void* impressora) { Imprime(dono, impressora, FormaSelbra()); }
void ImprimeNotaDevolucaoVessaroDunqui(void* dono, void* impressora) { Imprime(dono, impressora, FormaDunqui()); }
void ImprimeNotaDevolucaoSolamira(void* dono, void* impressora) { Imprime(dono, impressora, FormaSolamira()); }

void ImprimeNotaDevolucaoVessaro(void* dono, void* impressora) {
  // Companies 4 and 5 are mapped to their own forms. The lambdas use dono and impressora by
  // reference, which is enough for a call made before this function ends. The Vessaro form below
  // prints only if DespachaIrma returns normally.
  impressao::DespachaIrma(nota_devolucao::EmpresaDevolucaoAtual(dono),
                          {{4, [&] { ImprimeNotaDevolucaoVessaroSelbra(dono, impressora); }},
                           {5, [&] { ImprimeNotaDevolucaoVessaroDunqui(dono, impressora); }}});
  Imprime(dono, impressora, FormaVessaro());
}

void ImprimeNotaDevolucaoVessaroContinuo(void* dono, void* impressora) {
  double empresa = 0;
  // The try covers just the company lookup. Errors raised while printing are not caught here and
  // go on to the caller, so they never show up as an invoice that was not found.
  try {
    empresa = nota_devolucao::EmpresaDevolucaoAtual(dono, "/*PRG #7956*/");
  } catch (const std::exception&) {
    // Without the company the form is not known: nothing prints.
    Application->MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                            ui::MB_ICONWARNING | ui::MB_OK);
    return;
  }
  // Only 4 is tested, so every other company gets the Dunqui form. ImprimeNotaDevolucaoVessaro
  // differs: it names 5 explicitly and has a form of its own for the rest.
  if (empresa == 4)
    ImprimeNotaDevolucaoVessaroSelbra(dono, impressora);
  else
    ImprimeNotaDevolucaoVessaroDunqui(dono, impressora);
}

// Ties each routine name to its function. The name is the key under which the layout is
// registered, so renaming a function here must not change its text by accident, and a new form
// needs a row to be registered at all.
void RegistraLayoutsNotaDevolucao() {
  const struct {
    const char* rotina;
    void (*layout)(void*, void*);
  } layouts[] = {
      {"ImprimeNotaDevolucaoVessaro", ImprimeNotaDevolucaoVessaro},
      {"ImprimeNotaDevolucaoVessaroSelbra", ImprimeNotaDevolucaoVessaroSelbra},
      {"ImprimeNotaDevolucaoVessaroDunqui", ImprimeNotaDevolucaoVessaroDunqui},
      {"ImprimeNotaDevolucaoSolamira", ImprimeNotaDevolucaoSolamira},
      {"ImprimeNotaDevolucaoVessaroContinuo", ImprimeNotaDevolucaoVessaroContinuo},
      {"ImprimeNotaDevolucaoLindavar", ImprimeNotaDevolucaoLindavar},
      {"ImprimeNotaDevolucaoPirelto", ImprimeNotaDevolucaoPirelto},
      {"ImprimeNotaDevolucaoOstreva", ImprimeNotaDevolucaoOstreva},
      {"ImprimeNotaDevolucaoKalumboNorte", ImprimeNotaDevolucaoKalumboNorte},
      {"ImprimeNotaDevolucaoBralmira", ImprimeNotaDevolucaoBralmira},
      {"ImprimeNotaDevolucaoBralmiraNovo", ImprimeNotaDevolucaoBralmiraNovo},
  };
  // The table is local, but its entries point to string literals and functions, which remain valid
  // after it is gone.
  for (const auto& l : layouts) RegistraLayoutImpressao(l.rotina, TipoImpressao::NotaDevolucao, l.layout);
}
