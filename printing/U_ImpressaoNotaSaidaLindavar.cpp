// The Lindavar, Pirelto and Belqui outgoing invoices: one page of 100 x 165
// whose body holds 20 lines; the tables below are the forms. The frame
// (U_ImpressaoNotaSaida) numbers each invoice and writes it back, titles
// included, only once its job went out.
#include "printing/U_ImpressaoNotaSaidaLindavar.h"

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_TALVO.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

// A position on the page, row then column. Rows count from 1, so the default row 0 means the block
// is not on this form.
struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// Where each block of a form goes. A zero row leaves the block out.
struct Forma {
  const char* prg;  // program mark of the layout's own statements
  // Zero is tested only for xx, cMarca, lResumo and lClassif1; the other positions are used as
  // they are. A new form must therefore fill in every other field that its branches reach.
  Pos xx, numero;
  int lOperacao, lNome, lSaida, lEndereco, lCidade;
  int lTitNumero, lTitVencimento, lTitValor;
  int linhaItens;  // the row before the first body line
  int cCodigo, cQuantidade, cSituacao, cUnidade, cPeso, cUnitario, cTotal, cIcms;
  int lTotais1, lTotais2;
  bool substituicao;  // the substitution boxes show the invoice's amounts (else "0,00")
  // carrier box: the carrier's name and number, or the load list's driver
  bool motorista;
  int lTransp, cTipoFrete, cPlaca, lEnderecoTransp;
  int lVolumes, cEspecie, cMarca, cBruto, cLiquido;
  Pos pedido, suframa;
  int lResumo;  // header row of the tax summary (0: none); its rows follow
  int lPautaTitulo, lPautaCabecalho, lPautaLimite;  // entries from the row after the heading while below the limit
  int lClassif1, lClassif2;                         // 0: none
};

// Starts from an all-zero form, so any field not set here is off: the substitution boxes stay at
// "0,00" and the carrier box shows the carrier, not the driver.
Forma Lindavar() {
  Forma f{};
  f.prg = "/*PRG#7869*/";
  f.xx = {6, 108};
  f.numero = {4, 106};
  f.lOperacao = 14, f.lNome = 18, f.lSaida = 20, f.lEndereco = 21, f.lCidade = 23;
  f.lTitNumero = 26, f.lTitVencimento = 28, f.lTitValor = 29;
  f.linhaItens = 34;
  f.cCodigo = 11, f.cQuantidade = 79, f.cSituacao = 91, f.cUnidade = 99, f.cPeso = 109, f.cUnitario = 124,
  f.cTotal = 145, f.cIcms = 157;
  f.lTotais1 = 61, f.lTotais2 = 64;
  f.lTransp = 68, f.cTipoFrete = 99, f.cPlaca = 104, f.lEnderecoTransp = 71;
  f.lVolumes = 73, f.cEspecie = 28, f.cMarca = 59, f.cBruto = 120, f.cLiquido = 141;
  f.pedido = {75, 23};
  f.suframa = {79, 12};
  f.lResumo = 78;
  f.lPautaTitulo = 78, f.lPautaCabecalho = 79, f.lPautaLimite = 85;
  f.lClassif1 = 85, f.lClassif2 = 86;
  return f;
}

// Begins as a copy of Lindavar and changes mainly rows. The program mark, the item columns and the
// volume columns are inherited, so a change to those in Lindavar moves this form too.
Forma Pirelto() {
  Forma f = Lindavar();
  // Must be cleared explicitly, because the copy brings Lindavar's position along.
  f.xx = {};
  f.numero = {1, 127};
  f.lOperacao = 11, f.lNome = 15, f.lSaida = 18, f.lEndereco = 18, f.lCidade = 20;
  f.lTitNumero = 23, f.lTitVencimento = 24, f.lTitValor = 26;
  f.linhaItens = 31;
  f.lTotais1 = 58, f.lTotais2 = 61;
  f.lTransp = 65, f.cTipoFrete = 102, f.cPlaca = 107, f.lEnderecoTransp = 67;
  f.lVolumes = 70;
  f.pedido = {71, 43};
  f.suframa = {76, 12};
  f.lResumo = 75;
  f.lPautaTitulo = 75, f.lPautaCabecalho = 76, f.lPautaLimite = 82;
  f.lClassif1 = 82, f.lClassif2 = 83;
  return f;
}

// Built from zero and not from Lindavar, so the fields left unset here really are off: no "XX"
// mark, no brand column, no tax summary and no classification rows.
Forma Belqui() {
  Forma f{};
  f.prg = "/*PRG#8163*/";
  f.numero = {7, 106};
  f.lOperacao = 13, f.lNome = 17, f.lSaida = 19, f.lEndereco = 19, f.lCidade = 22;
  f.lTitNumero = 25, f.lTitVencimento = 27, f.lTitValor = 28;
  f.linhaItens = 33;
  f.cCodigo = 10, f.cQuantidade = 79, f.cSituacao = 91, f.cUnidade = 98, f.cPeso = 109, f.cUnitario = 115,
  f.cTotal = 143, f.cIcms = 156;
  f.lTotais1 = 60, f.lTotais2 = 63;
  f.substituicao = true;
  // With the driver in the carrier box the address lines are not printed, which is why
  // lEnderecoTransp can stay unset on this form.
  f.motorista = true;
  f.lTransp = 67, f.cTipoFrete = 99, f.cPlaca = 104;
  f.lVolumes = 72, f.cEspecie = 45, f.cBruto = 125, f.cLiquido = 145;
  f.pedido = {76, 10};
  f.suframa = {76, 12};
  f.lPautaTitulo = 78, f.lPautaCabecalho = 79, f.lPautaLimite = 85;
  return f;
}

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;
using impressao::Data;
std::string Dinheiro(double v) { return Mascara(kMoeda, v); }

// Prints the number and the customer block. The columns are the same on all three forms and only
// the rows come from the table, so moving a column here moves it on each of them.
void Cabecalho(NotaAtual& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  rd.ImpF(f.numero.l, f.numero.c, Mascara("000000", n.numero), {print::expandido});
  if (f.xx.Usada()) rd.Imp(f.xx.l, f.xx.c, "XX");
  rd.Imp(f.lOperacao, 12, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
  rd.Imp(f.lOperacao, 58, CodigoOperacao(n.Texto("CODIGO_NATUREZA_OPERACAO")));
  const std::string tipo = n.Texto("TIPO_PESSOA");
  rd.Imp(f.lNome, 12, n.Texto("NOME_CLIENTE"));
  rd.Imp(f.lNome, 110, DocumentoCliente(tipo, n.Texto("CGC_CLIENTE")));
  rd.Imp(f.lNome, 149, n.Data("DATA_EMISSAO"));
  rd.Imp(f.lSaida, 149, n.Data("DATA_SAIDA"));
  rd.Imp(f.lEndereco, 12, n.Texto("ENDERECO_CLIENTE"));
  rd.Imp(f.lEndereco, 86, n.Texto("BAIRRO_CLIENTE"));
  rd.Imp(f.lEndereco, 120, n.Texto("CEP_CLIENTE"));
  rd.Imp(f.lCidade, 12, n.Texto("CIDADE_CLIENTE"));
  rd.Imp(f.lCidade, 66, n.Texto("FONE_CLIENTE"));
  rd.Imp(f.lCidade, 97, n.Texto("UF_CLIENTE"));
  // Person type "E" prints the word "ISENTO" and its stored registration is ignored; any other
  // type prints the registration as stored.
  rd.Imp(f.lCidade, 104, tipo == "E" ? std::string("ISENTO") : n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
}

// The first four titles, numbered as the write-back will number them.
void Titulos(NotaAtual& n, const Forma& f) {
  db::Query& q = n.f.Q_Fatura;
  q.Close();
  q.ParamByName("sequencial_nota_saida").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  // One column per title. Each value is right-aligned in 20 characters, so the first title fills
  // columns 59 to 78 and the next starts clear of it at 85.
  const int colunas[4] = {59, 85, 113, 139};
  int t = 0;
  // A fifth title and later ones are not printed; an invoice without titles leaves the three rows
  // blank.
  for (; !q.Eof() && t < 4; q.Next(), ++t) {
    n.rd.Imp(f.lTitNumero, colunas[t], AlinhaDireita(n.NumeroTitulo(Campo(q, "NUMERO_TITULO")), 20));
    n.rd.Imp(f.lTitVencimento, colunas[t], AlinhaDireita(Data(q, "DATA_VENCIMENTO"), 20));
    n.rd.Imp(f.lTitValor, colunas[t], AlinhaDireita(Dinheiro(Numero(q, "VALOR")), 20));
  }
  q.Close();
}

// The body rows and the fiscal observations; returns the body-line count.
int Corpo(NotaAtual& n, const Forma& f, bool suframa, std::string& tipoFrete) {
  print::ImpressoraMatricial& rd = n.rd;
  TF_Nota_Faturada& form = n.f;
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  db::Query& i = form.Q_Item_Nota;
  i.Close();
  i.SQL().SetText(form.Q_Item_Nota_Frig.SQL().Text());
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  // linha is the page row, contador the number of body lines used. Both are raised before a row is
  // printed, so Lindavar's first item stands on row 35, one below linhaItens.
  int linha = f.linhaItens, contador = 0;
  for (; !i.Eof(); i.Next()) {
    ++linha;
    ++contador;
    tipoFrete = Campo(i, "TIPO_FRETE");  // the last row's
    // A row is one of three kinds: a product, a plain description, or a body text. The missing
    // product code tells the last two from the first, and OBSERVACAO_CORPO tells them from each
    // other.
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      rd.Imp(linha, f.cCodigo, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
      rd.Imp(linha, 20, Copia(Campo(i, "DESCRICAO"), 1, 45));
      const double quantidade = Numero(i, "QUANTIDADE");
      // A quantity of zero leaves the column blank instead of printing a zero.
      if (quantidade != 0) rd.Imp(linha, f.cQuantidade, RetRec(Mascara("00#.###", quantidade), 7));
      rd.Imp(linha, f.cSituacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
      rd.Imp(linha, f.cUnidade, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      rd.Imp(linha, f.cPeso, RetRec(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), 7));
      rd.Imp(linha, f.cUnitario, RetRec(Dinheiro(Numero(i, "VALOR_UNITARIO")), 10));
      rd.Imp(linha, f.cTotal, RetRec(Dinheiro(Numero(i, "TOTAL_ITEM")), 10));
      // The ICMS rate is left out for a SUFRAMA invoice, which is why Compoe settles that question
      // before it prints the body.
      if (!suframa) rd.Imp(linha, f.cIcms, Mascara("#0.0", Numero(i, "ALIQUOTA_ICMS")));
    } else if (Nulo(i, "OBSERVACAO_CORPO")) {
      const std::string descricao = Campo(i, "DESCRICAO");
      // A description of just "." is an intended empty line: nothing is printed, but it has
      // already been counted against the body's 20 lines.
      if (descricao != ".") rd.Imp(linha, 20, Copia(descricao, 1, 40));
      if (Numero(i, "TOTAL_ITEM") > 0) rd.Imp(linha, 145, RetRec(Dinheiro(Numero(i, "TOTAL_ITEM")), 10));
    } else {
      ImprimeTextoLinhas(rd, linha, contador, Campo(i, "OBSERVACAO_CORPO"), 20);
      if (Numero(i, "DESCONTO_SUFRAMA") != 0)
        rd.Imp(linha, 145, RetRec(Dinheiro(Numero(i, "DESCONTO_SUFRAMA")), 10));
    }
  }
  // Leaves one row blank between the items and the observations. contador is not raised, so the
  // gap does not count towards the limit.
  ++linha;

  form.Q_Observacao.Close();
  // The two check queries are only read here. Testing Active first makes a query that is closed
  // count as no; a positive quantity in either one selects the other observation statement.
  const bool marchant = (form.Q_VerificaMarchant.Active() && !form.Q_VerificaMarchant.IsEmpty() &&
                         form.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0) ||
                        (form.Q_VerificaDistribuicao.Active() && !form.Q_VerificaDistribuicao.IsEmpty() &&
                         form.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() > 0);
  form.Q_Observacao.SQL().SetText(marchant ? form.Q_ObservacaoMarchant.SQL().Text()
                                           : form.Q_Observacao_MetodoC.SQL().Text());
  form.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  form.Q_Observacao.Open();
  // The fiscal observations continue below the items with the same two counters, since they share
  // the body's 20 lines.
  for (db::Query& o = form.Q_Observacao; !o.Eof(); o.Next())
    ImprimeTextoEmBlocos(rd, linha, contador, Campo(o, "OBSERVACAO"), 133, 20);
  return contador;
}

// Parameters of the session's current company (not the invoice's) and the invoice's freight price.
void Totais(NotaAtual& n, const Forma& f, const std::string& tipoFrete) {
  TF_Nota_Faturada& form = n.f;
  form.Q_Parametros.Close();
  form.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  form.Q_Parametros.Open();
  form.Q_Frete.Close();
  form.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  // The type comes from the last item row read by Corpo, so this has to run after it. Without
  // items it is an empty string.
  form.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  form.Q_Frete.Open();

  print::ImpressoraMatricial& rd = n.rd;
  rd.Imp(f.lTotais1, 23, Dinheiro(n.Valor("BASE_ICMS")));
  rd.Imp(f.lTotais1, 52, Dinheiro(n.Valor("IMPOSTO_ICMS")));
  // Only Belqui prints the invoice's own substitution amounts; the other two forms print a fixed
  // "0,00" in both boxes.
  rd.Imp(f.lTotais1, 83, f.substituicao ? Dinheiro(n.Valor("BASE_ICMS_SUBSTITUICAO")) : std::string("0,00"));
  rd.Imp(f.lTotais1, 111, f.substituicao ? Dinheiro(n.Valor("IMPOSTO_ICMS_SUBSTITUICAO")) : std::string("0,00"));
  rd.Imp(f.lTotais1, 141, Dinheiro(n.Valor("TOTAL_PRODUTOS")));
  const bool imprimeFrete = !form.Q_Parametros.IsEmpty() && Numero(form.Q_Parametros, "IMPRIME_FRETE_NOTA") != 0;
  const bool cif = !form.Q_Frete.IsEmpty() && Campo(form.Q_Frete, "TIPO_FRETE") == "1";
  // Freight shows zero only when the company does not print it and the type is not "1" either. A
  // missing parameter row counts as not printing, a missing freight row as not being type "1".
  rd.Imp(f.lTotais2, 23, !imprimeFrete && !cif ? std::string("0,00") : Dinheiro(n.Valor("FRETE")));
  rd.Imp(f.lTotais2, 52, "0,00");
  rd.Imp(f.lTotais2, 83, Dinheiro(n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(f.lTotais2, 111, Dinheiro(n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(f.lTotais2, 141, Dinheiro(n.Valor("VALOR_TOTAL")));
}

// The load list's driver and the number of his registry entity.
void Motorista(NotaAtual& n, const Forma& f) {
  db::Query q(&DataModule_Library->Database1);
  // The program mark is an SQL comment inside the statement, so it has no effect on the result.
  q.SQL().SetText(std::string(" SELECT ") + f.prg +
                  " R.SEQUENCIAL_ROMANEIO, "
                  "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "
                  "   FROM TALVO_VEN.ROMANEIO R, "
                  "        TALVO_RH.FUNCIONARIO F,"
                  "        TALVO_VEN.ENTIDADE E"
                  "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "
                  "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "
                  "    AND F.ID_ENTIDADE  = E.ID_ENTIDADE ");
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(n.nota.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  q.Open();
  // Without a load list, or when its driver has no employee or entity row, the joins give nothing.
  // Name and number then stay blank, and Transporte goes on with the rest of the box.
  if (q.IsEmpty()) return;
  n.rd.Imp(f.lTransp, 12, Campo(q, "NOME_MOTORISTA"));
  n.rd.Imp(f.lTransp, 133, DocumentoCliente(Campo(q, "TIPO_ENTIDADE") == "J" ? "J" : "F", Campo(q, "CPF_CNPJ")));
}

// Fills the carrier box and the volumes row. The freight type, plate, weights and order number are
// printed in both variants; only the name, number and address depend on the motorista switch.
void Transporte(NotaAtual& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  if (f.motorista) {
    Motorista(n, f);
  } else {
    rd.Imp(f.lTransp, 12, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(f.lTransp, 133, n.Texto("CGC_TRANSPORTADORA"));
    rd.Imp(f.lEnderecoTransp, 12, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(f.lEnderecoTransp, 87, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(f.lEnderecoTransp, 127, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(f.lEnderecoTransp, 133, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  }
  rd.Imp(f.lTransp, f.cTipoFrete, n.Texto("TIPO_FRETE"));
  rd.ImpF(f.lTransp, f.cPlaca, n.Texto("PLACA_VEICULO"), {print::comp12});
  // Zero volumes print as a blank, whereas the two weights below are always printed.
  if (n.Valor("QUANTIDADE_VOLUMES") != 0) rd.Imp(f.lVolumes, 15, n.Texto("QUANTIDADE_VOLUMES"));
  rd.Imp(f.lVolumes, f.cEspecie, n.Texto("ESPECIE_VOLUMES"));
  // A zero column means the form has no place for the brand.
  if (f.cMarca) rd.Imp(f.lVolumes, f.cMarca, n.Texto("MARCA"));
  rd.Imp(f.lVolumes, f.cBruto, Mascara("###.00", n.Valor("PESO_BRUTO")));
  rd.Imp(f.lVolumes, f.cLiquido, Mascara("###.00", n.Valor("PESO_LIQUIDO")));
  rd.Imp(f.pedido.l, f.pedido.c, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));
}

// Prints one row per result of Q_Resumo below the heading row: with lResumo at 78 the first goes
// on row 79.
void ResumoImpostos(NotaAtual& n, const Forma& f) {
  const db::Query& p = n.f.Q_Parametros;
  // Reads the parameter row that Totais opened, so it must run after it. A PERCENTUAL_BASE other
  // than zero suppresses the summary; having no parameter row does not.
  if (!f.lResumo || (!p.IsEmpty() && Numero(p, "PERCENTUAL_BASE") != 0)) return;
  db::Query& q = n.f.Q_Resumo;
  q.Close();
  q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  int linha = f.lResumo;
  for (; !q.Eof(); q.Next()) {
    ++linha;
    // Printed inside the loop so that an empty summary leaves no heading behind. Further rows
    // write the same text again in the same place.
    n.rd.Imp(f.lResumo, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    n.rd.Imp(linha, 98, RetRec(Campo(q, "CODIGO_NATUREZA_OPERACAO"), 7));
    n.rd.Imp(linha, 104, RetRec(Mascara("#,###,##0.00", Numero(q, "BASE_CALCULO")), 12));
    n.rd.Imp(linha, 117, AlinhaEsquerda(Campo(q, "OBSERVACAO"), 22));
    n.rd.Imp(linha, 135, RetRec(Mascara("#,###,##0.00", Numero(q, "IMPOSTO_DEBITADO")), 12));
    n.rd.Imp(linha, 152, Mascara("##0.00", Numero(q, "ALIQUOTA")));
  }
}

// Products whose fiscal price is above their unit price: at most twelve, in
// blocks 24 columns apart, each block's rows filled before the next.
void PautaFiscal(NotaAtual& n, const Forma& f) {
  db::Connection& c = DataModule_Library->Database1.Session();
  // The price table is one setting for the whole system, so it is read once, before the loop, and
  // used for each product.
  const db::Value tabela =
      c.QueryValue(std::string("SELECT ") + f.prg + " C.tabela_pauta  " + "  FROM talvo.config_talvo C");
  db::Query& i = n.f.Q_Item_Nota;
  db::Query& pauta = n.f.Q_VerificaPauta;
  // The rows between the heading and the limit. On the three forms this gives 5, for instance 85 -
  // 79 - 1. It divides below, so a form must leave at least one row between the two.
  const int porBloco = f.lPautaLimite - f.lPautaCabecalho - 1;
  int entradas = 0;
  // Walks again through the item query that Corpo left open, from the first row; it must not be
  // closed in between.
  for (i.First(); !i.Eof() && entradas < 12; i.Next()) {
    pauta.Close();
    pauta.ParamByName("sequencial_produto").SetValue(i.FieldByName("SEQUENCIAL_PRODUTO").Value());
    pauta.ParamByName("sequencial_tabela_preco").SetValue(tabela);
    pauta.Open();
    // A product without an entry in the price table is passed over, and so is one whose price
    // equals the unit price: only a strictly higher one is listed.
    if (pauta.IsEmpty() || pauta.FieldByName("PRECO").AsFloat() <= Numero(i, "VALOR_UNITARIO")) continue;
    // The title waits for the first entry, so an invoice with nothing to list prints no empty
    // heading.
    if (entradas == 0) {
      n.rd.Imp(f.lPautaTitulo, 12, "Pauta Fiscal:");
      n.rd.Imp(f.lPautaCabecalho, 12, "Produto   Valor Pauta");
    }
    // With 5 rows to a block, entry 7 (counted from 0) goes on Lindavar to row 79 + 1 + 2 = 82 and
    // column 12 + 24 = 36. An entry takes 21 columns, so neighbouring blocks do not touch.
    const int linha = f.lPautaCabecalho + 1 + entradas % porBloco;
    const int coluna = 12 + 24 * (entradas / porBloco);
    n.rd.Imp(linha, coluna, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
    n.rd.Imp(linha, coluna + 9, RetRec(Mascara("#,###,##0.00", pauta.FieldByName("PRECO").AsFloat()), 12));
    ++entradas;
  }
}

// Lists the fiscal classifications of the invoice's products. DISTINCT makes a classification
// shared by several products print once, and the order is by its code and then its NCM.
void Classificacoes(NotaAtual& n, const Forma& f) {
  if (!f.lClassif1) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(std::string(" SELECT ") + f.prg +
                  " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "
                  "        CF.CODIGO_NCM Classificacao_Fiscal "
                  "   FROM Talvo_Fis.Classificacao_Fiscal CF, "
                  "        TALVO_VEN.PRODUTO P, "
                  "        TALVO_VEN.ITEM_SAIDA_PRODUTO NS "
                  "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "
                  "    AND P.Sequencial_Produto                = NS.Sequencial_Produto "
                  "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "
                  "  ORDER BY 1, 2");
  q.ParamByName("SEQ_NOTA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  const int colunas[4] = {97, 113, 129, 145};
  // Four go on the first row and four on the second, so k = 5 lands on lClassif2 at column 113. A
  // ninth and later ones are not printed.
  for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k)
    n.rd.Imp(k < 4 ? f.lClassif1 : f.lClassif2, colunas[k % 4],
             Campo(q, "CODIGO_CLASSIFICACAO") + "-" + Campo(q, "CLASSIFICACAO_FISCAL"));
}

// Draws one invoice by calling the blocks in order. Later steps lean on earlier ones: Totais needs
// the freight type from Corpo, ResumoImpostos the parameters from Totais, and PautaFiscal the
// items that Corpo opened.
void Compoe(NotaAtual& n, const Forma& f) {
  Cabecalho(n, f);
  const bool suframa = SuframaValida(n);
  Titulos(n, f);
  std::string tipoFrete;
  // The count is known only once the items and observations have been laid out, so the refusal
  // comes after them. Exactly 20 lines pass, 21 are refused.
  if (Corpo(n, f, suframa, tipoFrete) > 20) Recusa(kExcesso);
  Totais(n, f, tipoFrete);
  Transporte(n, f);
  // The lower block has either the SUFRAMA registration or the tax summary with the price list,
  // never both. It stays empty when a SUFRAMA invoice has no registration number or another
  // invoice has no customer state.
  if (suframa && !n.Nulo("SUFRAMA")) {
    n.rd.Imp(f.suframa.l, f.suframa.c, "CADASTRO SUFRAMA Nº " + n.Texto("SUFRAMA"));
  } else if (!suframa && !n.Texto("UF_CLIENTE").empty()) {
    ResumoImpostos(n, f);
    PautaFiscal(n, f);
  }
  Classificacoes(n, f);
}

// Describes the page to the shared frame and passes the form's table through the callback, so the
// three layouts differ only in that table.
void Imprime(void* formulario, const Forma& forma) {
  Moldura m;
  // A pointer to a member and not an object: it names which of the form's printers to use, and the
  // form itself is passed separately below.
  m.impressora = &TF_Nota_Faturada::RDprint;
  m.linhas = 100;
  m.colunas = 165;
  m.lpp = print::TamanhoLPP::Oito;
  m.fonte = print::FonteTamanho::S20cpp;
  // Holds the table by reference, so it must outlive the print run. The callers see to this by
  // passing a static object.
  m.compoe = [&forma](NotaAtual& n) { Compoe(n, forma); };
  ImprimeNotas(FormDoArgumento(formulario), m);
}

}  // namespace

void ImprimeNotaSaidaLindavar(void* formulario) {
  // Static, so the table is built on the first call and reused afterwards, and the reference taken
  // by Imprime stays valid. The other two routines do the same.
  static const Forma forma = Lindavar();
  Imprime(formulario, forma);
}

void ImprimeNotaSaidaPirelto(void* formulario) {
  static const Forma forma = Pirelto();
  Imprime(formulario, forma);
}

void ImprimeNotaSaidaBelqui(void* formulario) {
  static const Forma forma = Belqui();
  Imprime(formulario, forma);
}

// Ties each layout's name to its routine as an outgoing-invoice layout. A new layout needs its own
// line here, and renaming a routine does not change the string it is registered under.
void RegistraLayoutsNotaSaidaLindavar() {
  RegistraLayoutImpressao("ImprimeNotaSaidaLindavar", TipoImpressao::NotaSaida, &ImprimeNotaSaidaLindavar);
  RegistraLayoutImpressao("ImprimeNotaSaidaPirelto", TipoImpressao::NotaSaida, &ImprimeNotaSaidaPirelto);
  RegistraLayoutImpressao("ImprimeNotaSaidaBelqui", TipoImpressao::NotaSaida, &ImprimeNotaSaidaBelqui);
}
