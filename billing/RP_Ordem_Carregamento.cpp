/*
 * Prints delivery orders for a range of load lists. ImprimeOrdemEntrega asks for the range,
 * ListaNotasOrdemEntrega stores the keys of the matching invoices under key 0 of
 * talvo.clausula_in, and the report's query reads its invoices from there. That table is the only
 * link between the two steps: the report takes no parameters, so the list must be filled before
 * the report is built and shown. The layout is a JSON model whose field names are the column
 * aliases of the query, so the two must change together.
 */
#include "billing/RP_Ordem_Carregamento.h"

#include <QImage>

#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// Picks the invoices to print. Both ends of the range are included: 10 to 12 covers load lists 10,
// 11 and 12, while 12 to 10 finds nothing. Only situations "G" and "I" qualify; "G" is what
// TRegrasNotaFiscal gives a new invoice. The join drops invoices whose load list does not exist,
// and distinct keeps a key from being stored and counted twice.
const char* kSqlNotas =
    "select distinct n.sequencial_nota_saida, r.sequencial_romaneio\n"
    "  from talvo_mat.nota_saida n,\n"
    "       talvo_ven.romaneio r\n"
    " where r.sequencial_romaneio = n.sequencial_romaneio\n"
    "   and r.sequencial_romaneio between :sequencial_romaneio_inicial and :sequencial_romaneio_final\n"
    "   and n.situacao in ('G', 'I')\n"
    " order by r.sequencial_romaneio, n.sequencial_nota_saida";

// The delivery place is the invoice's rural property, else the client.
const char* kSqlOrdem =
    "select e.razao_social razao_social_empresa,\n"
    "       e.cnpj cnpj_empresa,\n"
    "       e.inscricao_estadual inscricao_empresa,\n"
    "       e.telefone fone_empresa,\n"
    "       e.fax fax_empresa,\n"
    "       e.endereco || ' ' || e.numero endereco_empresa,\n"
    "       e.cep cep_empresa,\n"
    "       e.cidade cidade_empresa,\n"
    "       e.uf uf_empresa,\n"
    "       r.sequencial_romaneio,\n"
    "       r.data_saida data_saida_romaneio,\n"
    "       r.placa_veiculo,\n"
    "       c.razao_social razao_social_cliente,\n"
    "       c.fone fone_cliente,\n"
    "       c.cgc cnpj_cliente,\n"
    "       c.inscricao_estadual inscricao_cliente,\n"
    "       case when pr.id_propriedade_rural is null then c.endereco || ' ' || c.numero\n"
    "            else pr.endereco end endereco_propriedade,\n"
    "       case when pr.id_propriedade_rural is null then c.cep else pr.cep end cep_propriedade,\n"
    "       case when pr.id_propriedade_rural is null then c.cidade else pr.cidade end cidade_propriedade,\n"
    "       case when pr.id_propriedade_rural is null then c.uf else pr.uf end uf_propriedade,\n"
    "       pr.complemento itinerario,\n"
    "       t.sequencial_transportadora,\n"
    "       t.razao_social razao_social_transportadora,\n"
    "       t.endereco || ' ' || t.numero endereco_transportadora,\n"
    "       t.cidade cidade_transportadora,\n"
    "       t.uf uf_transportadora,\n"
    "       f.codigo_funcionario codigo_motorista,\n"
    "       nvl(f.nome, r.motorista_nome) nome_motorista,\n"
    "       ef.cpf_cnpj cpf_motorista,\n"
    "       n.nota_saida,\n"
    "       p.descricao descricao_produto,\n"
    "       p.unidade_medida descricao_unidade,\n"
    "       i.quantidade,\n"
    "       case when p.metodo_conversao_unidade = 'E'\n"
    "            then i.quantidade / nullif(p.quantidade_embalagem, 0)\n"
    "            else i.quantidade * p.quantidade_embalagem end quantidade_convertida,\n"
    "       p.quantidade_embalagem embalagem,\n"
    "       substr(talvo_ven.pkg_item_pedido_lote.volumes(i.sequencial_item_pedido, p.codigo_material), 1, 50) volumes,\n"
    "       e.cidade || ', ' || to_number(to_char(r.data_saida, 'DD')) || ' de ' ||\n"
    "       decode(to_char(r.data_saida, 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', '04', 'abril',\n"
    "              '05', 'maio', '06', 'junho', '07', 'julho', '08', 'agosto', '09', 'setembro',\n"
    "              '10', 'outubro', '11', 'novembro', '12', 'dezembro') ||\n"
    "       ' de ' || to_char(r.data_saida, 'YYYY') data_extenso\n"
    "  from talvo_mat.nota_saida n\n"
    "  join talvo_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
    "  join talvo_fis.empresa e on e.codigo_empresa = r.codigo_empresa\n"
    "  join talvo_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "  join talvo_ven.item_saida_produto i on i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "  join talvo_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
    "  left join talvo_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural\n"
    "  left join talvo_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora\n"
    "  left join talvo_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
    "  left join talvo_ven.entidade ef on ef.id_entidade = f.id_entidade\n"
    " where n.sequencial_nota_saida in (select k.numero from talvo.clausula_in k where k.chave = 0)\n"
    " order by r.sequencial_romaneio, n.nota_saida, p.descricao";

// A4 portrait, margins 6.35 mm (left, right, top) and 19.05 mm (bottom):
// 197.3 mm of width. One page group per load list.
const char* kModelo = R"({
  "titulo": "Ordem de Entrega",
  "dados": "ordem",
  "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 6.35, "direita": 6.35, "topo": 6.35, "base": 19.05}},
  "bandas": {
    "cabecalhoPagina": {"altura": 34, "elementos": [
      {"tipo": "imagem", "x": 0, "y": 0, "largura": 30, "altura": 20, "imagem": "logotipo"},
      {"tipo": "texto", "x": 32, "y": 0, "largura": 110, "altura": 8, "texto": "Ordem de Entrega",
       "alinhamento": "centro", "fonte": {"tamanho": 14, "negrito": true}},
      {"tipo": "texto", "x": 147, "y": 0, "largura": 10, "altura": 5, "texto": "Nº", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 157, "y": 0, "largura": 40, "altura": 5, "campo": "SEQUENCIAL_ROMANEIO",
       "formato": "0", "fonte": {"tamanho": 10, "negrito": true}},
      {"tipo": "texto", "x": 147, "y": 6, "largura": 10, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 157, "y": 6, "largura": 40, "altura": 5, "campo": "DATA_SAIDA_ROMANEIO",
       "formato": "dd/mm/yyyy"},
      {"tipo": "campo", "x": 32, "y": 10, "largura": 165, "altura": 5, "campo": "RAZAO_SOCIAL_EMPRESA",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 32, "y": 15, "largura": 10, "altura": 4, "texto": "CNPJ:"},
      {"tipo": "campo", "x": 42, "y": 15, "largura": 40, "altura": 4, "campo": "CNPJ_EMPRESA"},
      {"tipo": "texto", "x": 84, "y": 15, "largura": 17, "altura": 4, "texto": "Insc.Est.:"},
      {"tipo": "campo", "x": 101, "y": 15, "largura": 35, "altura": 4, "campo": "INSCRICAO_EMPRESA"},
      {"tipo": "texto", "x": 138, "y": 15, "largura": 10, "altura": 4, "texto": "Fone:"},
      {"tipo": "campo", "x": 148, "y": 15, "largura": 49, "altura": 4, "campo": "FONE_EMPRESA"},
      {"tipo": "texto", "x": 155, "y": 20, "largura": 8, "altura": 4, "texto": "Fax:"},
      {"tipo": "campo", "x": 163, "y": 20, "largura": 34, "altura": 4, "campo": "FAX_EMPRESA"},
      {"tipo": "texto", "x": 32, "y": 20, "largura": 10, "altura": 4, "texto": "End.:"},
      {"tipo": "campo", "x": 42, "y": 20, "largura": 80, "altura": 4, "campo": "ENDERECO_EMPRESA"},
      {"tipo": "texto", "x": 124, "y": 20, "largura": 8, "altura": 4, "texto": "Cep:"},
      {"tipo": "campo", "x": 132, "y": 20, "largura": 20, "altura": 4, "campo": "CEP_EMPRESA"},
      {"tipo": "texto", "x": 32, "y": 25, "largura": 13, "altura": 4, "texto": "Cidade:"},
      {"tipo": "campo", "x": 45, "y": 25, "largura": 77, "altura": 4, "campo": "CIDADE_EMPRESA"},
      {"tipo": "texto", "x": 124, "y": 25, "largura": 8, "altura": 4, "texto": "UF:"},
      {"tipo": "campo", "x": 132, "y": 25, "largura": 10, "altura": 4, "campo": "UF_EMPRESA"},
      {"tipo": "linha", "x": 0, "y": 32, "largura": 197.3, "altura": 0}]},
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "campo", "x": 0, "y": 0.5, "largura": 22, "altura": 4, "campo": "NOTA_SAIDA", "formato": "0"},
      {"tipo": "campo", "x": 24, "y": 0.5, "largura": 85, "altura": 4, "campo": "DESCRICAO_PRODUTO"},
      {"tipo": "campo", "x": 111, "y": 0.5, "largura": 16, "altura": 4, "campo": "DESCRICAO_UNIDADE"},
      {"tipo": "campo", "x": 129, "y": 0.5, "largura": 22, "altura": 4, "campo": "QUANTIDADE",
       "formato": "#,0", "alinhamento": "direita"},
      {"tipo": "campo", "x": 153, "y": 0.5, "largura": 44.3, "altura": 4, "campo": "VOLUMES"}]},
    "rodapePagina": {"altura": 6, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 80, "altura": 4, "texto": "Emissão: [Data] [Hora]"},
      {"tipo": "texto", "x": 117.3, "y": 1, "largura": 80, "altura": 4, "texto": "Página: [Pagina]",
       "alinhamento": "direita"}]}
  },
  "grupos": [{"campo": "SEQUENCIAL_ROMANEIO", "novaPagina": true, "repeteCabecalho": true,
    "cabecalho": {"altura": 46, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 16, "altura": 4, "texto": "Cliente:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 16, "y": 1, "largura": 120, "altura": 4, "campo": "RAZAO_SOCIAL_CLIENTE"},
      {"tipo": "texto", "x": 140, "y": 1, "largura": 10, "altura": 4, "texto": "Fone:"},
      {"tipo": "campo", "x": 150, "y": 1, "largura": 47.3, "altura": 4, "campo": "FONE_CLIENTE"},
      {"tipo": "texto", "x": 0, "y": 6, "largura": 16, "altura": 4, "texto": "Endereço:"},
      {"tipo": "campo", "x": 16, "y": 6, "largura": 181.3, "altura": 4, "campo": "ENDERECO_PROPRIEDADE"},
      {"tipo": "texto", "x": 0, "y": 11, "largura": 13, "altura": 4, "texto": "Cidade:"},
      {"tipo": "campo", "x": 16, "y": 11, "largura": 80, "altura": 4, "campo": "CIDADE_PROPRIEDADE"},
      {"tipo": "texto", "x": 100, "y": 11, "largura": 7, "altura": 4, "texto": "UF:"},
      {"tipo": "campo", "x": 107, "y": 11, "largura": 10, "altura": 4, "campo": "UF_PROPRIEDADE"},
      {"tipo": "texto", "x": 120, "y": 11, "largura": 8, "altura": 4, "texto": "Cep:"},
      {"tipo": "campo", "x": 128, "y": 11, "largura": 25, "altura": 4, "campo": "CEP_PROPRIEDADE"},
      {"tipo": "texto", "x": 0, "y": 16, "largura": 12, "altura": 4, "texto": "CNPJ:"},
      {"tipo": "campo", "x": 16, "y": 16, "largura": 45, "altura": 4, "campo": "CNPJ_CLIENTE"},
      {"tipo": "texto", "x": 64, "y": 16, "largura": 17, "altura": 4, "texto": "Insc.Est.:"},
      {"tipo": "campo", "x": 81, "y": 16, "largura": 45, "altura": 4, "campo": "INSCRICAO_CLIENTE"},
      {"tipo": "texto", "x": 0, "y": 21, "largura": 26, "altura": 4, "texto": "Transportador:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 26, "y": 21, "largura": 70, "altura": 4, "campo": "RAZAO_SOCIAL_TRANSPORTADORA"},
      {"tipo": "campo", "x": 98, "y": 21, "largura": 60, "altura": 4, "campo": "ENDERECO_TRANSPORTADORA"},
      {"tipo": "campo", "x": 160, "y": 21, "largura": 28, "altura": 4, "campo": "CIDADE_TRANSPORTADORA"},
      {"tipo": "campo", "x": 189, "y": 21, "largura": 8.3, "altura": 4, "campo": "UF_TRANSPORTADORA"},
      {"tipo": "texto", "x": 0, "y": 26, "largura": 18, "altura": 4, "texto": "Motorista:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 18, "y": 26, "largura": 80, "altura": 4, "campo": "NOME_MOTORISTA"},
      {"tipo": "texto", "x": 100, "y": 26, "largura": 9, "altura": 4, "texto": "CPF:"},
      {"tipo": "campo", "x": 109, "y": 26, "largura": 35, "altura": 4, "campo": "CPF_MOTORISTA"},
      {"tipo": "texto", "x": 148, "y": 26, "largura": 11, "altura": 4, "texto": "Placa:"},
      {"tipo": "campo", "x": 159, "y": 26, "largura": 38.3, "altura": 4, "campo": "PLACA_VEICULO"},
      {"tipo": "texto", "x": 0, "y": 31, "largura": 18, "altura": 4, "texto": "Itinerário:"},
      {"tipo": "campo", "x": 18, "y": 31, "largura": 179.3, "altura": 4, "campo": "ITINERARIO"},
      {"tipo": "retangulo", "x": 0, "y": 39, "largura": 197.3, "altura": 6, "borda": true},
      {"tipo": "texto", "x": 1, "y": 40, "largura": 21, "altura": 4, "texto": "Nota", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 24, "y": 40, "largura": 85, "altura": 4, "texto": "Produto", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 111, "y": 40, "largura": 16, "altura": 4, "texto": "Unidade", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 129, "y": 40, "largura": 22, "altura": 4, "texto": "Quantidade", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 153, "y": 40, "largura": 44, "altura": 4, "texto": "Volumes", "fonte": {"negrito": true}}]},
    "rodape": {"altura": 62, "elementos": [
      {"tipo": "linha", "x": 0, "y": 2, "largura": 197.3, "altura": 0},
      {"tipo": "texto", "x": 0, "y": 5, "largura": 197.3, "altura": 9, "quebraLinha": true,
       "texto": "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de uso."},
      {"tipo": "campo", "x": 0, "y": 17, "largura": 197.3, "altura": 5, "campo": "DATA_EXTENSO", "alinhamento": "centro"},
      {"tipo": "linha", "x": 5, "y": 36, "largura": 85, "altura": 0},
      {"tipo": "linha", "x": 107.3, "y": 36, "largura": 85, "altura": 0},
      {"tipo": "texto", "x": 5, "y": 37, "largura": 85, "altura": 4, "texto": "Responsável pela Entrega",
       "alinhamento": "centro"},
      {"tipo": "campo", "x": 5, "y": 42, "largura": 85, "altura": 4, "campo": "RAZAO_SOCIAL_EMPRESA",
       "alinhamento": "centro"},
      {"tipo": "campo", "x": 5, "y": 47, "largura": 85, "altura": 4, "campo": "CNPJ_EMPRESA", "alinhamento": "centro"},
      {"tipo": "campo", "x": 107.3, "y": 37, "largura": 85, "altura": 4, "campo": "RAZAO_SOCIAL_CLIENTE",
       "alinhamento": "centro"},
      {"tipo": "campo", "x": 107.3, "y": 42, "largura": 85, "altura": 4, "campo": "CNPJ_CLIENTE",
       "alinhamento": "centro"}]}}]
})";

}  // namespace

// Gives the JSON layout above. Its groups break on SEQUENCIAL_ROMANEIO, and each starts a new page
// and repeats its header, column titles included, when the lines run over. The titles sit in the
// group header and the values in the detail band, so a column must be moved in both: "Produto" and
// DESCRICAO_PRODUTO both start at x 24, "Quantidade" and QUANTIDADE at 129. The last column shows
// how the width is used up: 153 + 44.3 = 197.3. With no rows nothing is printed, because
// imprimeSeVazio is false.
const std::string& ModeloOrdemCarregamento() {
  // Made once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::string modelo = kModelo;
  return modelo;
}

// Gives the report's query above, one row per invoice item. Client, company, item and product are
// inner joins, so an invoice without items adds no line; rural property, carrier and driver are
// left joins and may be blank. The driver's name falls back to the one written on the load list.
// The converted quantity depends on the product's method: 100 with a packaging quantity of 25
// gives 4 for "E" and 2500 otherwise, and nullif turns a division by zero into null. The to_number
// in the written-out date drops the leading zero: "05" becomes "5 de março".
const char* SqlOrdemCarregamento() { return kSqlOrdem; }

// Parses the layout into Relatorio first, then attaches the data the layout refers to by name. The
// names passed here must match the model's text: "ordem" is its "dados" entry and "logotipo" the
// image of the page header.
RP_Ordem_Carregamento::RP_Ordem_Carregamento() : Relatorio(report::Modelo::DeJson(ModeloOrdemCarregamento())) {
  // Kept in a member rather than a local because the report is run after this constructor has
  // returned and still needs its data source. The query has no bind variables; which invoices it
  // returns depends wholly on the keys stored under 0.
  Q_Ordem_Carregamento =
      std::make_unique<report::FonteConsulta>(DataModule_Library->Database1.Session(), SqlOrdemCarregamento());
  // The report receives the object itself, not the pointer, so Q_Ordem_Carregamento must not be
  // replaced or reset while Relatorio is in use.
  Relatorio.dados.Tabela("ordem", *Q_Ordem_Carregamento);
  // A logo that cannot be read leaves the picture empty.
  if (auto logo = LogotipoEmpresa()) Relatorio.dados.Imagem("logotipo", *logo);
}

// Replaces the stored list of invoices with those of the given load lists and returns how many
// there are. A return of 0 means the list is now empty, so a report built afterwards would have no
// lines. Rows are read one at a time, and each key is stored as it is read.
int ListaNotasOrdemEntrega(double romaneioInicial, double romaneioFinal) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlNotas);
  q.ParamByName("sequencial_romaneio_inicial").SetAsFloat(romaneioInicial);
  q.ParamByName("sequencial_romaneio_final").SetAsFloat(romaneioFinal);
  q.Open();
  // Removes the keys of the previous run; otherwise their invoices would be printed along with the
  // new ones. It runs even when the query found nothing, so an old selection never survives a
  // call. The number 0 here, in the insert below and in the report's "k.chave = 0" must stay the
  // same.
  LimpaClausulaIn(0);
  int notas = 0;
  // The count goes up together with Next, after the key has been stored, so it equals the number
  // of inserts: three invoices give three rows and a return of 3. An empty result skips the body
  // and leaves 0.
  for (; !q.Eof(); q.Next(), ++notas)
    InsereClausulaIn(0, TVariant::Float(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
  return notas;
}

// Runs the whole dialogue: range, selection, preview. False means the user cancelled or no invoice
// matched; true means the preview was opened and has returned, not that anything was sent to a
// printer.
bool ImprimeOrdemEntrega(TF_Faturamento_Impressao_Parametros& parametros) {
  // Must come before ShowModal, so the dialog is already adjusted when the user first sees it.
  parametros.OcultaBoletos();
  // Leaving the dialog by anything but OK returns here, before the stored list of invoices is
  // touched.
  if (parametros.ShowModal() != ui::mrOk) return false;
  // Fills the list and tests it in one step. Stopping at 0 tells the user why nothing appears,
  // instead of opening a preview on an empty report.
  if (ListaNotasOrdemEntrega(parametros.Romaneio_Inicial->Value(), parametros.Romaneio_Final->Value()) == 0) {
    ui::MessageDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, ui::mbOK);
    return false;
  }
  // Built only after the list is filled, since its query selects by that list. It is declared
  // before the preview's guard on purpose: locals are destroyed in reverse order, so the form is
  // freed first and the report it was showing goes last.
  RP_Ordem_Carregamento rp;
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  // Frees the preview form on every way out of the function, including an exception thrown by
  // Execute. The guard holds a plain pointer and is the one place here that frees the form, so no
  // other ui::Free should be added for it.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{preview};
  // The preview works on the report owned by rp, not on one of its own making, so rp has to stay
  // alive through this call. The form is freed as soon as the function returns, which means
  // Execute must not be left with work still pending on it.
  preview->Execute(rp.Relatorio);
  return true;
}
